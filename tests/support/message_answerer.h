#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace test_qt {

// While it lives, answers the window's message boxes every `interval_ms`:
// Yes to a question (the overwrite question), OK to a message, whose text it
// keeps: after a conversion, its final message.
class MessageAnswerer {
public:
    explicit MessageAnswerer(int interval_ms)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                yes->click();
            } else {
                last_message_ = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(interval_ms);
    }

    const QString& last_message() const { return last_message_; }

private:
    QTimer timer_;
    QString last_message_;
};

}  // namespace test_qt
