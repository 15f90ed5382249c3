// The built program's image header, as Windows reads it before running a line of it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class ImageHeader : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream file(PUZZLE_PROGRAM, std::ios::binary);
        ASSERT_TRUE(file) << PUZZLE_PROGRAM;
        image_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        ASSERT_GE(image_.size(), sizeof(IMAGE_DOS_HEADER));
        IMAGE_DOS_HEADER dos{};
        std::memcpy(&dos, image_.data(), sizeof dos);
        ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
        ntOffset_ = static_cast<std::size_t>(dos.e_lfanew);
        ASSERT_LE(ntOffset_ + sizeof nt_, image_.size());
        std::memcpy(&nt_, image_.data() + ntOffset_, sizeof nt_);
        ASSERT_EQ(nt_.Signature, IMAGE_NT_SIGNATURE);
        ASSERT_EQ(nt_.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR64_MAGIC);
    }

    std::vector<std::string> sectionNames() const {
        std::size_t offset = ntOffset_ + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                             nt_.FileHeader.SizeOfOptionalHeader;
        std::vector<std::string> names;
        for (int i = 0; i < nt_.FileHeader.NumberOfSections; ++i) {
            IMAGE_SECTION_HEADER section{};
            if (offset + sizeof section > image_.size()) break;
            std::memcpy(&section, image_.data() + offset, sizeof section);
            const auto* name = reinterpret_cast<const char*>(section.Name);
            names.emplace_back(name, strnlen(name, IMAGE_SIZEOF_SHORT_NAME));
            offset += sizeof section;
        }
        return names;
    }

    std::string image_;
    std::size_t ntOffset_ = 0;
    IMAGE_NT_HEADERS64 nt_{};
};

// An older Windows refuses the program by these, rather than failing on a missing entry point
// (GetSystemTimePreciseAsFileTime came with Windows 8, 6.2).
TEST_F(ImageHeader, NeedsWindows8) {
    const auto& optional = nt_.OptionalHeader;
    EXPECT_EQ(optional.MajorOperatingSystemVersion, 6);
    EXPECT_EQ(optional.MinorOperatingSystemVersion, 2);
    EXPECT_EQ(optional.MajorSubsystemVersion, 6);
    EXPECT_EQ(optional.MinorSubsystemVersion, 2);
    EXPECT_EQ(optional.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_CUI);
}

TEST_F(ImageHeader, AslrDepAndTerminalServerAware) {
    const unsigned flags = nt_.OptionalHeader.DllCharacteristics;
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA);
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_NX_COMPAT);
    EXPECT_TRUE(flags & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE);
    EXPECT_FALSE(nt_.FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED);
}

// The same bytes from every build of one commit: no build time in the header.
TEST_F(ImageHeader, NoTimestamp) { EXPECT_EQ(nt_.FileHeader.TimeDateStamp, 0U); }

// Relocations kept for ASLR; no debug sections (whose long names stand as "/offset").
TEST_F(ImageHeader, RelocationsButNoDebugSections) {
    const auto names = sectionNames();
    EXPECT_EQ(names.size(), nt_.FileHeader.NumberOfSections);
    EXPECT_NE(std::find(names.begin(), names.end(), ".reloc"), names.end());
    for (const auto& name : names) {
        EXPECT_NE(name.rfind(".debug", 0), 0U) << name;
        EXPECT_NE(name.rfind('/', 0), 0U) << name;
    }
    EXPECT_EQ(nt_.FileHeader.PointerToSymbolTable, 0U);
}

}  // namespace
