#include "platform/PreferenceValueFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace platform::valuefiles
{
namespace
{
constexpr size_t kMaxEncodedKey = 120;

bool PlainInName(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The key as a part of a file name: letters, digits and '_' as they are, every other byte as %XX.
std::string Encode(std::string_view key)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : key)
    {
        if (PlainInName(c))
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (PlainInName(c))
        {
            out += static_cast<char>(c);
            continue;
        }
        if (c != '%' || i + 2 >= text.size())
            return std::nullopt;
        unsigned value = 0;
        auto r = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
        if (r.ec != std::errc() || r.ptr != text.data() + i + 3)
            return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    // Only the one spelling the store writes is a file of the store.
    if (Encode(out) != text)
        return std::nullopt;
    return out;
}

FileError Failure(const char* what, const std::filesystem::path& file)
{
    int code = errno;
    return {code, std::string(what) + " " + file.filename().string() + " failed: " + std::strerror(code)};
}

// Removes a file descriptor at the end of a scope.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool ParseNumber(std::string_view text, uint64_t& out)
{
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}
} // namespace

bool IsFileType(int storedType)
{
    return storedType >= kTypeOffset + static_cast<int>(PrefType::String) &&
           storedType <= kTypeOffset + static_cast<int>(PrefType::Float);
}

std::string Record::ToText() const
{
    return std::string("file ") + slot + " size " + std::to_string(size) + " generation " +
           std::to_string(generation);
}

std::optional<Record> Record::Parse(int storedType, std::string_view text)
{
    if (!IsFileType(storedType))
        return std::nullopt;
    // "file a size 123 generation 4"
    constexpr std::string_view kFile = "file ", kSize = " size ", kGeneration = " generation ";
    if (text.substr(0, kFile.size()) != kFile || text.size() < kFile.size() + 1)
        return std::nullopt;
    Record r;
    r.type = static_cast<PrefType>(storedType - kTypeOffset);
    r.slot = text[kFile.size()];
    if (r.slot != 'a' && r.slot != 'b')
        return std::nullopt;
    text.remove_prefix(kFile.size() + 1);
    if (text.substr(0, kSize.size()) != kSize)
        return std::nullopt;
    text.remove_prefix(kSize.size());
    size_t gen = text.find(kGeneration);
    if (gen == std::string_view::npos || !ParseNumber(text.substr(0, gen), r.size) ||
        !ParseNumber(text.substr(gen + kGeneration.size()), r.generation))
        return std::nullopt;
    return r;
}

std::optional<std::filesystem::path> FileOf(const std::filesystem::path& store, std::string_view key,
                                            char slot)
{
    std::string encoded = Encode(key);
    if (key.empty() || encoded.size() > kMaxEncodedKey)
        return std::nullopt;
    std::filesystem::path file = store;
    file += "-" + encoded + "." + slot;
    return file;
}

std::optional<std::string> KeyOfFile(std::string_view storeName, std::string_view name)
{
    if (name.size() < storeName.size() + 4 || name.substr(0, storeName.size()) != storeName ||
        name[storeName.size()] != '-')
        return std::nullopt;
    std::string_view end = name.substr(name.size() - 2);
    if (end != ".a" && end != ".b")
        return std::nullopt;
    std::string_view encoded = name.substr(storeName.size() + 1, name.size() - storeName.size() - 3);
    if (encoded.empty() || encoded.size() > kMaxEncodedKey)
        return std::nullopt;
    return Decode(encoded);
}

bool WriteDurably(const std::filesystem::path& file, std::string_view value, FileError& error)
{
    // Written over the old bytes rather than into a new file: the disk's blocks are already there,
    // so the sync writes the data and little else.
    Descriptor d;
    d.fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (d.fd < 0)
    {
        error = Failure("opening", file);
        return false;
    }
    // In pieces, each handed to the disk as soon as it is written, so the disk writes while the
    // rest is still being copied and the sync at the end waits for the last piece only.
    constexpr size_t kPiece = 2 << 20;
    size_t done = 0;
    while (done < value.size())
    {
        size_t end = std::min(value.size(), done + kPiece);
        size_t from = done;
        while (done < end)
        {
            ssize_t n = ::pwrite(d.fd, value.data() + done, end - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
            {
                if (n == 0)
                    errno = EIO;
                error = Failure("writing", file);
                return false;
            }
            done += static_cast<size_t>(n);
        }
#ifdef __linux__
        ::sync_file_range(d.fd, static_cast<off_t>(from), static_cast<off_t>(done - from),
                          SYNC_FILE_RANGE_WRITE);
#endif
    }
    struct stat st = {};
    if (::fstat(d.fd, &st) != 0 || (static_cast<uint64_t>(st.st_size) != value.size() &&
                                    ::ftruncate(d.fd, static_cast<off_t>(value.size())) != 0))
    {
        error = Failure("sizing", file);
        return false;
    }
    if (::fdatasync(d.fd) != 0)
    {
        error = Failure("syncing", file);
        return false;
    }
    {
        // The file's name is on disk once its folder is synced: always, since a file made by a write
        // that failed before (a full disk) may still have its name in memory only.
        std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
        Descriptor dir;
        dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir.fd < 0 || ::fsync(dir.fd) != 0)
        {
            error = Failure("syncing the folder of", file);
            return false;
        }
    }
    return true;
}

bool ReadWhole(const std::filesystem::path& file, uint64_t size, std::string& out, FileError& error)
{
    Descriptor d;
    d.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (d.fd < 0)
    {
        error = Failure("opening", file);
        return false;
    }
    out.resize(size);
    uint64_t done = 0;
    while (done < size)
    {
        ssize_t n = ::pread(d.fd, out.data() + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            error = Failure("reading", file);
            return false;
        }
        if (n == 0)
        {
            error = {EIO, file.filename().string() + " is cut short: " + std::to_string(done) + " of " +
                              std::to_string(size) + " bytes"};
            return false;
        }
        done += static_cast<uint64_t>(n);
    }
    return true;
}

StoreProblem ProblemOf(int code)
{
    switch (code)
    {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return StoreProblem::Full;
    case EROFS:
    case EACCES:
    case EPERM:
        return StoreProblem::ReadOnly;
    default:
        return StoreProblem::WriteFailed;
    }
}

} // namespace platform::valuefiles
