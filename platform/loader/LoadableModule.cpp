/*
 * Checks, without loading it, whether a file looks like a complete shared library for this
 * process's word size. The checks go from the file's type through its ELF header to its program
 * headers, each relying on the ones before, and the first to fail gives the reason as text. No
 * value means that none of them failed.
 */
#include "platform/loader/LoadableModule.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ornivel {

namespace {

#if UINTPTR_MAX == 0xffffffffffffffffu
using Header = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
// The header types and this class follow the pointer width of the running program, so a 32-bit
// build refuses 64-bit libraries and the other way round.
constexpr unsigned char kClass = ELFCLASS64;
#else
using Header = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char kClass = ELFCLASS32;
#endif

// Far more program headers than any library has; a count past it is damage.
constexpr unsigned kMostProgramHeaders = 4096;

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would close the same descriptor a second time, perhaps after its number had gone to
    // another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads on until size bytes have arrived, as pread() may return fewer than asked. An interrupted
// call is repeated; an error or the end of the file gives false.
bool readExactly(int fd, void* into, std::size_t size, std::uint64_t offset)
{
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Whether [offset, offset + length) lies inside a file of size bytes, without overflow.
bool inside(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    // The first test keeps the subtraction from wrapping. For offset 90, length 20 and size 100 it
    // compares 20 with 10 and fails; adding offset and length could wrap round for huge values and
    // pass.
    return offset <= size && length <= size - offset;
}

} // namespace

std::optional<std::string> LoadableModule::refusal(const std::string& path)
{
    // Not blocking: a FIFO opens at once and is then told apart by its type.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return std::string(std::strerror(errno));
    struct stat status {};
    // The open descriptor is asked, not the path, so the type and size belong to the very file
    // read below.
    if (::fstat(fd.get(), &status) != 0) return std::string(std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return std::string("it is a folder, not a file");
    if (!S_ISREG(status.st_mode)) return std::string("it is not a regular file");
    const auto size = static_cast<std::uint64_t>(status.st_size);

    Header header{};
    if (!inside(0, sizeof header, size) || !readExactly(fd.get(), &header, sizeof header, 0)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return std::string("it is not a shared library");
    if (header.e_ident[EI_CLASS] != kClass || header.e_type != ET_DYN)
        return std::string("it is not a shared library of this system");
    // The table is read straight into an array of ProgramHeader, so the file's entry size must
    // equal the struct's. The bound on the count also limits the memory taken for the table.
    if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0 || header.e_phnum > kMostProgramHeaders)
        return std::string("it is damaged: its program headers are unreadable");
    const std::uint64_t tableSize = std::uint64_t{header.e_phnum} * sizeof(ProgramHeader);
    if (!inside(header.e_phoff, tableSize, size)) return std::string("it is cut short: its program headers lie past its end");

    std::vector<ProgramHeader> table(header.e_phnum);
    if (!readExactly(fd.get(), table.data(), tableSize, header.e_phoff))
        return std::string("it is damaged: its program headers are unreadable");
    for (const ProgramHeader& segment : table) {
        // Only loadable segments have to be present in full for this check; other entries are
        // passed over.
        if (segment.p_type != PT_LOAD) continue;
        // The size in the file counts, not the size in memory, which may be larger because the
        // rest is filled with zeros. A segment at 4096 with 1280 bytes needs 5376, so a file of
        // 5000 is cut short.
        if (!inside(segment.p_offset, segment.p_filesz, size))
            return std::string("it is cut short: ") + std::to_string(size) + " bytes where its loadable parts need "
                   + std::to_string(segment.p_offset + segment.p_filesz);
    }
    return std::nullopt;
}

} // namespace ornivel
