// The room for the digest of the module's loaded bytes: an ELF note, which the
// linker places in the first loaded segment and lists in a PT_NOTE program
// header, so that a stripped file keeps it. The build writes the digest into
// it after the link (tools/module_digest); the loader finds it by its program
// headers and checks it before it loads the file (host/module/module_digest.h
// says which bytes it covers).
#include <cstdint>

namespace {

// An ELF note: the sizes of its owner's name and of its description, its
// type, the name (padded to 4 bytes), the description.
struct DigestNote {
    std::uint32_t nameSize;
    std::uint32_t descriptionSize;
    std::uint32_t type;
    char name[4];
    unsigned char digest[32];
};

// Kept by the linker though nothing reads it, left out of the sanitizers'
// redzones (a section of its own is never given any by GCC; clang is told).
#if defined(__clang__)
#define DDM_WITHOUT_REDZONE __attribute__((no_sanitize("address")))
#else
#define DDM_WITHOUT_REDZONE
#endif
__attribute__((used, section(".note.ddm.digest"), aligned(4)))
DDM_WITHOUT_REDZONE const DigestNote kDigestNote = {4, 32, 1, "DDM", {}};

}  // namespace
