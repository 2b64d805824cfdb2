/*
 * Decides from the bytes alone, without loading anything, whether an ELF file is a shared library
 * for this machine that defines a given symbol. The header and program headers are checked first,
 * which yields the loadable segments and the dynamic section. The dynamic entries are then fed to
 * Library::note, and only after that can Library::defines translate their addresses to file
 * offsets and search a hash table. Reads of file structures go through Image, where an empty
 * optional means that the data runs past the end; the callers turn that into a message.
 */
#include "shared_library_check.h"

#include <elf.h>
#include <link.h>

#include <cstring>
#include <optional>
#include <vector>

namespace orv::tools {

namespace {

#if defined(__x86_64__)
constexpr unsigned kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr unsigned kMachine = EM_386;
#elif defined(__arm__)
constexpr unsigned kMachine = EM_ARM;
#elif defined(__riscv)
constexpr unsigned kMachine = EM_RISCV;
#else
#error "the ELF machine number of this architecture is not known here"
#endif

// The tool's own pointer size and byte order stand for the game's, so it accepts only libraries
// for the kind of machine it was itself built for.
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kData =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// Reads structures out of the file, every read checked against its end.
class Image {
  public:
    explicit Image(std::span<const uint8_t> bytes) : b_(bytes) {}

    // Written with a subtraction because offset + size could wrap around for hostile 64-bit
    // values. In a file of 100 bytes, offset 60 holds size 40 but not 41; offset 101 already fails
    // the first test, which keeps the subtraction from going below zero.
    bool holds(uint64_t offset, uint64_t size) const {
        return offset <= b_.size() && size <= b_.size() - offset;
    }
    template <class T>
    std::optional<T> read(uint64_t offset) const {
        if (!holds(offset, sizeof(T))) return std::nullopt;
        // Copied out rather than cast in place, since an offset from the file need not be aligned
        // for T.
        T v;
        std::memcpy(&v, b_.data() + offset, sizeof(T));
        return v;
    }
    // The NUL-terminated string at `offset`, which must end before `end`.
    std::optional<std::string_view> string(uint64_t offset, uint64_t end) const {
        if (end > b_.size() || offset >= end) return std::nullopt;
        auto* p = reinterpret_cast<const char*>(b_.data() + offset);
        const void* nul = std::memchr(p, 0, end - offset);
        if (!nul) return std::nullopt;
        return std::string_view(p, static_cast<const char*>(nul) - p);
    }

  private:
    std::span<const uint8_t> b_;
};

// The hash of DT_GNU_HASH tables, wrapping modulo 2^32. "ab" gives 5381 * 33 + 97 = 177670, then
// 177670 * 33 + 98 = 5863208. The characters must be unsigned, or bytes above 127 would hash
// differently from the table.
uint32_t gnuHash(std::string_view name) {
    uint32_t h = 5381;
    for (unsigned char c : name) h = h * 33 + c;
    return h;
}

// The hash of the older DT_HASH tables. The top four bits are folded back into the lower ones and
// then cleared, so the result fits in 28 bits. "ab" gives 97 * 16 + 98 = 1650.
uint32_t sysvHash(std::string_view name) {
    uint32_t h = 0;
    for (unsigned char c : name) {
        h = (h << 4) + c;
        uint32_t g = h & 0xf0000000u;
        if (g) h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

// What the dynamic section says, and the loadable segments to find it in the file.
class Library {
  public:
    Library(const Image& image, std::vector<ElfW(Phdr)> loads) : img_(image), loads_(loads) {}

    // The file offset of a virtual address inside a loadable segment's file bytes.
    std::optional<uint64_t> offsetOf(uint64_t addr) const {
        // Compared with the size in the file, not in memory: zero-filled data at a segment's end
        // has no bytes to read. With p_vaddr 0x2000, p_offset 0x1000 and p_filesz 0x500, address
        // 0x2010 maps to 0x1010 and 0x2500 maps to nothing.
        for (const ElfW(Phdr) & p : loads_) {
            if (addr >= p.p_vaddr && addr - p.p_vaddr < p.p_filesz)
                return p.p_offset + (addr - p.p_vaddr);
        }
        return std::nullopt;
    }

    // Keeps the few entries the symbol lookup needs; a repeated tag overwrites the earlier value.
    void note(const ElfW(Dyn) & d) {
        switch (d.d_tag) {
            case DT_STRTAB:
                strtab_ = d.d_un.d_ptr;
                break;
            case DT_STRSZ:
                strsz_ = d.d_un.d_val;
                break;
            case DT_SYMTAB:
                symtab_ = d.d_un.d_ptr;
                break;
            case DT_GNU_HASH:
                gnuHash_ = d.d_un.d_ptr;
                break;
            case DT_HASH:
                hash_ = d.d_un.d_ptr;
                break;
            default:
                break;
        }
    }

    // Whether the symbol table defines `name`, found through a hash table the way the dynamic
    // loader finds it; "" when it does, else why not.
    std::string defines(std::string_view name) const {
        if (!strtab_ || !symtab_ || !strsz_ || (!gnuHash_ && !hash_))
            return "its dynamic section has no symbol table";
        auto str = offsetOf(*strtab_);
        auto sym = offsetOf(*symtab_);
        if (!str || !sym || !img_.holds(*str, *strsz_))
            return "its symbol table lies outside the file";
        // Three outcomes: true for a usable definition, false for another symbol, and empty when
        // the entry or its name cannot be read, which ends the whole search.
        auto matches = [&](uint64_t index) -> std::optional<bool> {
            auto s = img_.read<ElfW(Sym)>(*sym + index * sizeof(ElfW(Sym)));
            if (!s) return std::nullopt;
            auto n = img_.string(*str + s->st_name, *str + *strsz_);
            if (!n) return std::nullopt;
            int bind = ELF64_ST_BIND(s->st_info);
            // An undefined entry is only an import from elsewhere, and a local symbol is not
            // visible to a lookup by name.
            return *n == name && s->st_shndx != SHN_UNDEF &&
                   (bind == STB_GLOBAL || bind == STB_WEAK);
        };
        std::optional<bool> found = gnuHash_ ? lookUpGnu(name, matches) : lookUpSysv(name, matches);
        if (!found) return "its symbol hash table lies outside the file";
        if (!*found) return "it does not define " + std::string(name);
        return "";
    }

  private:
    template <class Match>
    std::optional<bool> lookUpGnu(std::string_view name, Match matches) const {
        auto at = offsetOf(*gnuHash_);
        if (!at) return std::nullopt;
        auto nbuckets = img_.read<uint32_t>(*at);
        auto symoffset = img_.read<uint32_t>(*at + 4);
        auto bloomSize = img_.read<uint32_t>(*at + 8);
        if (!nbuckets || !symoffset || !bloomSize || *nbuckets == 0) return std::nullopt;
        // The header is four 32-bit words, followed by the Bloom filter in address-sized words,
        // the buckets and the chains. The filter only speeds up misses, so it is skipped. On a
        // 64-bit machine with the table at 0x200, 2 filter words and 3 buckets, the buckets start
        // at 0x220 and the chains at 0x22C.
        const uint64_t buckets = *at + 16 + uint64_t{*bloomSize} * sizeof(ElfW(Addr));
        const uint64_t chains = buckets + uint64_t{*nbuckets} * 4;
        const uint32_t h = gnuHash(name);
        auto first = img_.read<uint32_t>(buckets + uint64_t{h % *nbuckets} * 4);
        if (!first) return std::nullopt;
        // Symbols below symoffset are not hashed, and an empty bucket holds 0. Returning here also
        // keeps i - symoffset below from wrapping around.
        if (*first < *symoffset) return false;
        for (uint64_t i = *first;; ++i) {
            auto chain = img_.read<uint32_t>(chains + (i - *symoffset) * 4);
            if (!chain) return std::nullopt;
            // The lowest bit of a chain word marks the end of the chain, not part of the hash, so
            // it is set on both sides before comparing. Equal hashes can still be different names,
            // hence the call to matches.
            if ((*chain | 1) == (h | 1)) {
                auto m = matches(i);
                if (!m) return std::nullopt;
                if (*m) return true;
            }
            if (*chain & 1) return false;
        }
    }

    template <class Match>
    std::optional<bool> lookUpSysv(std::string_view name, Match matches) const {
        auto at = offsetOf(*hash_);
        if (!at) return std::nullopt;
        auto nbucket = img_.read<uint32_t>(*at);
        auto nchain = img_.read<uint32_t>(*at + 4);
        if (!nbucket || !nchain || *nbucket == 0) return std::nullopt;
        // Two header words come first, then the buckets, then one chain word per symbol. A bucket
        // holds the first symbol index, and STN_UNDEF ends the chain.
        auto i = img_.read<uint32_t>(*at + 8 + uint64_t{sysvHash(name) % *nbucket} * 4);
        // A chain visits each symbol at most once; more steps than symbols means a loop.
        for (uint32_t steps = 0; i && *i != STN_UNDEF; ++steps) {
            if (steps > *nchain || *i >= *nchain) return std::nullopt;
            auto m = matches(*i);
            if (!m) return std::nullopt;
            if (*m) return true;
            // With 3 buckets and symbol 5, the next index lies 8 + 12 + 20 = 40 bytes into the
            // table.
            i = img_.read<uint32_t>(*at + 8 + uint64_t{*nbucket} * 4 + uint64_t{*i} * 4);
        }
        // The loop also stops on a failed read, which must not pass for a plain "not found".
        if (!i) return std::nullopt;
        return false;
    }

    // Held by reference, so the Image has to outlive the Library.
    const Image& img_;
    std::vector<ElfW(Phdr)> loads_;
    std::optional<uint64_t> strtab_, strsz_, symtab_, gnuHash_, hash_;
};

}  // namespace

std::string checkSharedLibrary(std::span<const uint8_t> bytes, std::string_view entryPoint) {
    const Image img(bytes);
    if (!img.holds(0, SELFMAG) || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0)
        return "not an ELF file";
    auto eh = img.read<ElfW(Ehdr)>(0);
    if (!eh) return "cut short: its ELF header ends past the end of the file";
    // The layout of the remaining header fields depends on the class and byte order, so this comes
    // before they are used.
    if (eh->e_ident[EI_CLASS] != kClass || eh->e_ident[EI_DATA] != kData ||
        eh->e_machine != kMachine)
        return "built for another machine";
    if (eh->e_ident[EI_VERSION] != EV_CURRENT || eh->e_version != EV_CURRENT)
        return "of an unknown ELF version";
    if (eh->e_type != ET_DYN)
        return "not a shared object (ELF type " + std::to_string(eh->e_type) + ")";
    if (eh->e_phentsize != sizeof(ElfW(Phdr)) || eh->e_phnum == 0)
        return "its program headers are missing";
    if (!img.holds(eh->e_phoff, uint64_t{eh->e_phnum} * sizeof(ElfW(Phdr))))
        return "cut short: its program headers end past the end of the file";

    std::vector<ElfW(Phdr)> loads;
    std::optional<ElfW(Phdr)> dynamic;
    for (unsigned k = 0; k < eh->e_phnum; ++k) {
        // The whole header table was checked above, so this read cannot come back empty.
        ElfW(Phdr) p = *img.read<ElfW(Phdr)>(eh->e_phoff + uint64_t{k} * sizeof(ElfW(Phdr)));
        if (p.p_type == PT_LOAD) {
            if (!img.holds(p.p_offset, p.p_filesz))
                return "cut short: a loadable segment ends past the end of the file";
            if (p.p_filesz > p.p_memsz)
                return "a loadable segment is larger in the file than in memory";
            loads.push_back(p);
        } else if (p.p_type == PT_DYNAMIC) {
            dynamic = p;
        }
    }
    if (loads.empty()) return "it has no loadable segment";
    if (!dynamic) return "it has no dynamic section";
    if (!img.holds(dynamic->p_offset, dynamic->p_filesz))
        return "cut short: its dynamic section ends past the end of the file";

    Library lib(img, loads);
    // A partial entry at the end is left out: with 16-byte entries and a size of 40, two are read.
    // DT_NULL ends the list earlier.
    for (uint64_t at = dynamic->p_offset;
         at + sizeof(ElfW(Dyn)) <= dynamic->p_offset + dynamic->p_filesz; at += sizeof(ElfW(Dyn))) {
        ElfW(Dyn) d = *img.read<ElfW(Dyn)>(at);
        if (d.d_tag == DT_NULL) break;
        lib.note(d);
    }
    return lib.defines(entryPoint);
}

}  // namespace orv::tools
