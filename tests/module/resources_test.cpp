// The module's pictures: on Windows as the module file carries them, in
// German; elsewhere the picture files the Windows build puts in.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/built_files.h"

#if defined(_WIN32)
#include <windows.h>

#include "module/version.h"
#endif

namespace {

using Bytes = std::string;

// The loop starts at the highest byte and shifts it up, so 28 04 00 00 reads as 0x0428. The cast
// to unsigned char keeps a byte such as 0x80 from being sign-extended over the others, and at()
// throws std::out_of_range on data cut short instead of reading past its end. A size above 4 would
// shift bytes out of the result.
std::uint32_t le(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
    return v;
}

// One image of an icon group, as its directory entry describes it.
struct IconImage {
    // Both versions of iconGroup fill these by position, so their order must stay that of the
    // directory entry's fields.
    unsigned width, height, colours, planes, bits;
    Bytes image;  // the image's bitmap header and bits
};

#if defined(_WIN32)
// Works out to 0x0407, the language the version block's translation is checked for below.
const WORD kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);

// The module loaded for its resources.
class ModuleResources {
public:
    ModuleResources() : module_(LoadLibraryA(ddm::test::builtModule().c_str())) {}
    ~ModuleResources() {
        // A failed load leaves a null handle, which must not be freed.
        if (module_) FreeLibrary(module_);
    }
    // Two holders of one handle would each free it, so the class cannot be copied.
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;

    // The resource's bytes in German; empty when there is none.
    Bytes german(LPCSTR type, int id) const {
        const HRSRC found = FindResourceExA(module_, type, MAKEINTRESOURCEA(id), kGerman);
        if (!found) return Bytes();
        const HGLOBAL loaded = LoadResource(module_, found);
        // The locked resource is memory of the loaded module. Copying it into a string lets the
        // result outlive the module's unloading.
        return Bytes(static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, found));
    }

private:
    HMODULE module_;
};

// The temporary keeps the module loaded until the bytes have been copied, then unloads it. Type 2
// is RT_BITMAP. The file name serves the other platforms' version, which has the same signature so
// that the tests can call either.
Bytes bitmapInfo(int id, const char*) { return ModuleResources().german(MAKEINTRESOURCEA(2), id); }

// A group resource is a 6-byte header, with the number of images at offset 4, and then one 14-byte
// entry for each image: the second entry starts at 6 + 14 = 20. An entry ends in the id of a
// separate RT_ICON resource (type 3), so every image takes a second lookup.
std::vector<IconImage> iconGroup(int id) {
    const ModuleResources resources;
    const Bytes group = resources.german(MAKEINTRESOURCEA(14), id);  // RT_GROUP_ICON
    std::vector<IconImage> images;
    // Too short to hold the count, as when the group was not found: no images, which the icon test
    // reports as a wrong number.
    if (group.size() < 6) return images;
    for (unsigned k = 0; k < le(group, 4, 2); ++k) {
        const std::size_t at = 6 + 14 * k;
        // The byte at 3 is reserved and the length at 8 is not needed, as the icon resource knows
        // its own size.
        images.push_back({le(group, at, 1), le(group, at + 1, 1), le(group, at + 2, 1), le(group, at + 4, 2),
                          le(group, at + 6, 2),
                          resources.german(MAKEINTRESOURCEA(3), static_cast<int>(le(group, at + 12, 2)))});
    }
    return images;
}
#else
Bytes fileContents(const char* name) {
    // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
    // yields an empty string, which the callers turn into an empty result.
    std::ifstream in(std::string(DDM_RESOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A bitmap file holds a file header, then what the resource holds.
Bytes bitmapInfo(int, const char* file) {
    const Bytes bytes = fileContents(file);
    // The field at offset 10 says where the pixels start. Requiring 14 + 40 + 1024 = 1078 means a
    // 40-byte header and a full palette of 256 four-byte entries lie before them, with no gap.
    if (bytes.size() < 14 || bytes.compare(0, 2, "BM") != 0 || le(bytes, 10, 4) != 14 + 40 + 1024) return Bytes();
    return bytes.substr(14);
}

// The file's directory differs from the resource's in its entries: they are 16 bytes long and end
// in a four-byte offset into the same file, so the second one starts at 22 and no id is looked up.
std::vector<IconImage> iconGroup(int) {
    const Bytes file = fileContents("module.ico");
    std::vector<IconImage> images;
    if (file.size() < 6) return images;
    for (unsigned k = 0; k < le(file, 4, 2); ++k) {
        const std::size_t at = 6 + 16 * k;
        // An offset past the end of the file makes substr throw. A length past the end is only
        // cut, and then shows as a wrong image size in the test.
        images.push_back({le(file, at, 1), le(file, at + 1, 1), le(file, at + 2, 1), le(file, at + 4, 2),
                          le(file, at + 6, 2), file.substr(le(file, at + 12, 4), le(file, at + 8, 4))});
    }
    return images;
}
#endif

// A device-independent bitmap: header, 256 palette entries, uncompressed rows
// of whole 32-bit words; an icon's image is twice as high (its mask below).
void expectBitmap(const Bytes& info, unsigned width, unsigned height, const char* what) {
    // Stops before the reads below would throw on a short header. It returns from this helper
    // only, so the caller's own checks still run.
    ASSERT_GE(info.size(), 40u) << what;
    EXPECT_EQ(le(info, 0, 4), 40u) << what;
    EXPECT_EQ(le(info, 4, 4), width) << what;
    EXPECT_EQ(le(info, 8, 4), height) << what;
    EXPECT_EQ(le(info, 12, 2), 1u) << what;  // planes
    EXPECT_EQ(le(info, 14, 2), 8u) << what;  // bits per pixel
    EXPECT_EQ(le(info, 16, 4), 0u) << what;  // uncompressed
    // The number of palette entries used. At 8 bits per pixel 0 means all 256, so both values
    // describe the same full palette.
    const unsigned colours = le(info, 32, 4);
    EXPECT_TRUE(colours == 0 || colours == 256) << what;
}

struct BitmapCase {
    // Windows finds the picture by id, the other platforms by file name; each case carries both.
    int id;
    const char* file;
    unsigned width, height;
};

TEST(ModuleResources, CarriesTheLogoAndTheDevicePicture) {
    constexpr BitmapCase kBitmaps[] = {{103, "logo.bmp", 128, 147}, {104, "device.bmp", 128, 189}};
    for (const auto& b : kBitmaps) {
        const Bytes info = bitmapInfo(b.id, b.file);
        expectBitmap(info, b.width, b.height, b.file);
        // Rows are padded to a multiple of four bytes: a width of 128 stays 128, one of 129 would
        // take 132. The logo comes to 1064 + 128 * 147 = 19880 bytes.
        EXPECT_EQ(info.size(), 40u + 1024u + (b.width + 3) / 4 * 4 * b.height) << b.file;
    }
}

TEST(ModuleResources, CarriesOneSixteenPixelIconOf256Colours) {
    const auto images = iconGroup(102);
    // Has to stop the test, since the first image is read next.
    ASSERT_EQ(images.size(), 1u);
    const IconImage& icon = images[0];
    EXPECT_EQ(icon.width, 16u);
    EXPECT_EQ(icon.height, 16u);
    EXPECT_EQ(icon.colours, 0u);  // 0 stands for 256 and more
    EXPECT_EQ(icon.planes, 1u);
    EXPECT_EQ(icon.bits, 8u);
    expectBitmap(icon.image, 16, 32, "icon");
    // The colour rows take 16 bytes each. A mask row has one bit per pixel, 2 bytes padded to 4,
    // so the mask adds 64 and the whole is 1384.
    EXPECT_EQ(icon.image.size(), 40u + 1024u + 16u * 16u + 4u * 16u);
}

#if defined(_WIN32)
TEST(ModuleResources, CarriesTheMakersNameAndNoResource101) {
    const ModuleResources resources;
    // Strings come in blocks of 16: string 1000 is entry 8 of block 63.
    const Bytes block = resources.german(MAKEINTRESOURCEA(6), 1000 / 16 + 1);
    std::size_t at = 0;
    // Each entry is a two-byte length, counted in UTF-16 units, and then the characters with no
    // terminator; an unused entry is just a zero length. Eight entries are stepped over, and the
    // bound ends the walk in a block that is too short.
    for (int entry = 0; entry < 1000 % 16 && at + 2 <= block.size(); ++entry) at += 2 + 2 * le(block, at, 2);
    ASSERT_LE(at + 2, block.size());
    std::string text;
    // Keeps the low byte of each UTF-16 unit, which is enough for the plain ASCII name expected.
    for (unsigned i = 0; i < le(block, at, 2); ++i) text += static_cast<char>(le(block, at + 2 + 2 * i, 2));
    EXPECT_EQ(text, "VARNHOLT");
    // Cursor, bitmap, icon and icon group, the picture types.
    for (int type : {1, 2, 3, 14}) EXPECT_TRUE(resources.german(MAKEINTRESOURCEA(type), 101).empty()) << type;
}

struct VersionString {
    const char* key;
    const char* text;
};

TEST(ModuleResources, CarriesTheVersionBlock) {
    const std::string module = ddm::test::builtModule();
    ASSERT_FALSE(ModuleResources().german(MAKEINTRESOURCEA(16), 1).empty());  // RT_VERSION 1, in German
    DWORD ignored = 0;
    // The size is 0 when the file has no version information, which leaves the vector empty for
    // the next check.
    std::vector<char> block(GetFileVersionInfoSizeA(module.c_str(), &ignored));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfoA(module.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    void* found = nullptr;
    UINT size = 0;
    // The results of these queries point into the block, so it must outlive every use of them.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &found, &size));
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, found, sizeof fixed);
    // The project's version (module/version.h), two parts to a word.
    constexpr DWORD kVersion[] = {DDM_VERSION_COMMAS};
    // The first number goes into the high word and the second into the low one: 1, 2 gives
    // 0x00010002. The macro therefore has to supply four numbers.
    EXPECT_EQ(fixed.dwFileVersionMS, kVersion[0] << 16 | kVersion[1]);
    EXPECT_EQ(fixed.dwFileVersionLS, kVersion[2] << 16 | kVersion[3]);
    EXPECT_EQ(fixed.dwProductVersionMS, kVersion[0] << 16 | kVersion[1]);
    EXPECT_EQ(fixed.dwProductVersionLS, kVersion[2] << 16 | kVersion[3]);
    // The project's version, which the module information states too (Version.*).
    std::ostringstream dotted;
    dotted << HIWORD(fixed.dwFileVersionMS) << '.' << LOWORD(fixed.dwFileVersionMS) << '.'
           << HIWORD(fixed.dwFileVersionLS) << '.' << LOWORD(fixed.dwFileVersionLS);
    EXPECT_EQ(dotted.str(), DDM_PROJECT_VERSION);
    // The mask says which flag bits count. With all six counted, the zero below means that none of
    // them is set.
    EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.dwFileFlags, 0u);
    EXPECT_EQ(fixed.dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_DLL));
    EXPECT_EQ(fixed.dwFileSubtype, 0u);

    // One pair of language and code page: 0x0407 is German and 0x04B0 is 1200, Unicode. The string
    // table's name in the queries below, 040704B0, is the same pair in hexadecimal.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &found, &size));
    ASSERT_EQ(size, 4u);
    WORD translation[2];
    std::memcpy(translation, found, sizeof translation);
    EXPECT_EQ(translation[0], 0x0407);
    EXPECT_EQ(translation[1], 0x04B0);

    // clang-format off
    constexpr VersionString kStrings[] = {
        {"CompanyName", "VARNHOLT"},
        {"FileDescription", "QGNPBAttrCalc"},
        {"FileVersion", DDM_VERSION_COMMAS_TEXT},
        {"InternalName", "QGNVHPB153B0101"},
        {"OriginalFilename", "QGNVHPB153B0101.dll"},
        {"ProductName", "Quillgen generated DTM"},
        {"ProductVersion", DDM_VERSION_COMMAS_TEXT},
        {"OLESelfRegister", ""},
        {"Comments", ""},
        {"LegalTrademarks", ""},
        {"PrivateBuild", ""},
        {"SpecialBuild", ""},
    };
    // clang-format on
    for (const auto& s : kStrings) {
        const std::string query = std::string("\\StringFileInfo\\040704B0\\") + s.key;
        // Cleared so that no query can pass on what the one before it found.
        found = nullptr;
        size = 0;
        ASSERT_TRUE(VerQueryValueA(block.data(), query.c_str(), &found, &size)) << s.key;
        // A value of length 0 counts as the empty text, without reading through the pointer.
        EXPECT_STREQ(size ? static_cast<const char*>(found) : "", s.text) << s.key;
    }
}
#endif

}  // namespace
