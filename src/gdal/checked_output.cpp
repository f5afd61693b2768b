#include "gdal/checked_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

#include <cpl_error.h>
#include <cpl_string.h>
#include <cpl_vsi.h>

namespace orvalis::gdal {
namespace {

// GDAL hands the callbacks the name less the prefix and its final "/": the
// absolute path less its first "/". (GDAL reads an "_" in a prefix as a
// mark of its own: the prefix has none.)
constexpr std::string_view kPrefix = "/vsiorvalis";

std::string RealPath(const char* name)
{
    return "/" + std::string(name);
}

// The caller names the file it asked for: the message is the cause alone.
void Fail(int error)
{

    CPLError(CE_Failure, CPLE_FileIO, "%s", std::strerror(error));
}

// The stop of this thread's StopFileAccess.
thread_local const std::function<bool()>* t_stop = nullptr;

bool StopRequested()
{
    return t_stop != nullptr && (*t_stop)();
}

// One open file: the standard library's buffering, every result checked once.
struct Handle {
    std::FILE* file = nullptr;
    // Kept here: asking the stream (ftello) costs a system call per write.
    vsi_l_offset position = 0;
    vsi_l_offset written_end = 0;  // the furthest byte written
    bool failed = false;           // reported once: the writer goes on calling

    void Failure(int error)
    {
        if (!failed)
            Fail(error);
        failed = true;
    }
};

int Stat(void*, const char* name, VSIStatBufL* buffer, int)
{
    struct stat st {};
    if (::stat(RealPath(name).c_str(), &st) != 0)
        return -1;
    std::memset(buffer, 0, sizeof *buffer);
    buffer->st_mode = st.st_mode;
    buffer->st_size = st.st_size;
    buffer->st_mtime = st.st_mtime;
    return 0;
}

int Unlink(void*, const char* name)
{
    return ::unlink(RealPath(name).c_str());
}

int Rename(void*, const char* from, const char* to)
{
    return std::rename(RealPath(from).c_str(), RealPath(to).c_str());
}

int Mkdir(void*, const char* name, long mode)
{
    return ::mkdir(RealPath(name).c_str(), static_cast<mode_t>(mode));
}

int Rmdir(void*, const char* name)
{
    return ::rmdir(RealPath(name).c_str());
}

char** ReadDir(void*, const char* name, int max_files)
{
    return VSIReadDirEx(RealPath(name).c_str(), max_files);
}

void* Open(void*, const char* name, const char* access)
{
    std::FILE* file = std::fopen(RealPath(name).c_str(), access);
    if (file == nullptr)
        return nullptr;
    return new Handle{file};
}

vsi_l_offset Tell(void* handle)
{
    return static_cast<Handle*>(handle)->position;
}

int Seek(void* handle_pointer, vsi_l_offset offset, int whence)
{
    auto& handle = *static_cast<Handle*>(handle_pointer);
    if (::fseeko(handle.file, static_cast<off_t>(offset), whence) != 0)
        return -1;
    const off_t at = ::ftello(handle.file);
    handle.position = at < 0 ? 0 : static_cast<vsi_l_offset>(at);
    return 0;
}

size_t Read(void* handle_pointer, void* buffer, size_t size, size_t count)
{
    auto& handle = *static_cast<Handle*>(handle_pointer);
    if (StopRequested()) {
        handle.Failure(ECANCELED);
        return 0;
    }
    const size_t done = std::fread(buffer, size, count, handle.file);
    handle.position += done * size;
    return done;
}

int Eof(void* handle)
{
    return std::feof(static_cast<Handle*>(handle)->file);
}

size_t Write(void* handle_pointer, const void* buffer, size_t size, size_t count)
{
    auto& handle = *static_cast<Handle*>(handle_pointer);
    if (handle.failed)
        return 0;
    if (StopRequested()) {
        handle.Failure(ECANCELED);
        return 0;
    }
    const size_t done = std::fwrite(buffer, size, count, handle.file);
    handle.position += done * size;
    if (done != count)
        handle.Failure(errno != 0 ? errno : EIO);
    else if (handle.position > handle.written_end)
        handle.written_end = handle.position;
    return done;
}

int Flush(void* handle_pointer)
{
    auto& handle = *static_cast<Handle*>(handle_pointer);
    if (StopRequested()) {
        handle.Failure(ECANCELED);
        return -1;
    }
    if (std::fflush(handle.file) == 0)
        return 0;
    handle.Failure(errno);
    return -1;
}

int Truncate(void* handle_pointer, vsi_l_offset size)
{
    auto& handle = *static_cast<Handle*>(handle_pointer);
    if (std::fflush(handle.file) != 0 || ::ftruncate(::fileno(handle.file), static_cast<off_t>(size)) != 0) {
        handle.Failure(errno);
        return -1;
    }
    handle.written_end = size;
    return 0;
}

// The last buffered bytes are written here, and a file system that accepted
// writes it could not keep (a quota, a network share) shows it in the length.
int Close(void* handle_pointer)
{
    auto* handle = static_cast<Handle*>(handle_pointer);
    int result = 0;
    if (std::fflush(handle->file) != 0) {
        handle->Failure(errno);
        result = -1;
    }
    struct stat st {};
    if (result == 0 && ::fstat(::fileno(handle->file), &st) == 0 &&
        static_cast<vsi_l_offset>(st.st_size) < handle->written_end) {
        handle->Failure(EIO);
        result = -1;
    }
    if (std::fclose(handle->file) != 0 && result == 0) {
        handle->Failure(errno);
        result = -1;
    }
    delete handle;
    return result;
}

void Install()
{
    VSIFilesystemPluginCallbacksStruct* callbacks = VSIAllocFilesystemPluginCallbacksStruct();
    callbacks->stat = Stat;
    callbacks->unlink = Unlink;
    callbacks->rename = Rename;
    callbacks->mkdir = Mkdir;
    callbacks->rmdir = Rmdir;
    callbacks->read_dir = ReadDir;
    callbacks->open = Open;
    callbacks->tell = Tell;
    callbacks->seek = Seek;
    callbacks->read = Read;
    callbacks->eof = Eof;
    callbacks->write = Write;
    callbacks->flush = Flush;
    callbacks->truncate = Truncate;
    callbacks->close = Close;
    // GDAL copies the table and keeps the prefix itself, for the life of
    // the process.
    static constexpr char kInstalledPrefix[] = "/vsiorvalis/";
    VSIInstallPluginHandler(kInstalledPrefix, callbacks);
    VSIFreeFilesystemPluginCallbacksStruct(callbacks);
}

}  // namespace

std::string CheckedOutputPath(const std::filesystem::path& path)
{
    static std::once_flag once;
    std::call_once(once, Install);
    return std::string(kPrefix) + std::filesystem::absolute(path).string();
}

StopFileAccess::StopFileAccess(std::function<bool()> stop) : stop_(std::move(stop))
{
    t_stop = &stop_;
}

StopFileAccess::~StopFileAccess()
{
    t_stop = nullptr;
}

}  // namespace orvalis::gdal
