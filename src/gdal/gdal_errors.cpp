#include "gdal/gdal_errors.h"

#include <cpl_error.h>

namespace orvalis::gdal {

ErrorCapture::ErrorCapture()
{
    // The handler stack is per thread, so conversions on two threads keep
    // their messages apart.
    CPLPushErrorHandlerEx(
        [](CPLErr error_class, CPLErrorNum, const char* message) {
            static_cast<ErrorCapture*>(CPLGetErrorHandlerUserData())->Keep(error_class, message);
        },
        this);
}

ErrorCapture::~ErrorCapture()
{
    CPLPopErrorHandler();
}

void ErrorCapture::Keep(int error_class, const char* message)
{
    // Warnings and debug output are dropped: only a failure ends a conversion.
    if (error_class >= CE_Failure && message != nullptr)
        failure_ = message;
}

std::string ErrorCapture::TakeFailure()
{
    std::string failure = failure_.empty() ? std::string("operation failed") : std::move(failure_);
    failure_.clear();
    return failure;
}

Error ErrorCapture::Failure(const std::string& path)
{
    return Error(path, TakeFailure());
}

}  // namespace orvalis::gdal
