/*
 * Tests for the archive and memory file. Text is stored with a length prefix of one, three or
 * seven bytes, numbers are stored little-endian, and reads past the end throw. `store` and `load`
 * round-trip a string through a `CMemFile`. `store` closes the archive before reading
 * `file.Data()`, so buffered bytes reach the file first.
 */
#include "platform/framework/CArchive.h"
#include "platform/framework/CException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<BYTE> store(const std::string& text) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar << text;
    ar.Close();
    // The bytes are copied out while `file` is still alive, because `Data()` points into the
    // file's own buffer.
    const BYTE* data = file.Data();
    return std::vector<BYTE>(data, data + file.GetLength());
}

std::string load(std::vector<BYTE> bytes) {
    // The file reads straight from `bytes`. The parameter is taken by value, so that buffer stays
    // alive until `ar >> text` has finished.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    std::string text;
    ar >> text;
    return text;
}

// The expected prefixes show the encoding. Lengths below 255 take one byte. 255 is written as the
// marker 0xFF followed by a 16-bit length (FF 00 = 255). From 65534 up, 0xFF 0xFFFF is followed by
// a 32-bit length, so 65534 gives FE FF 00 00.
TEST(ArchiveText, LengthPrefixFormsAtTheirBoundaries) {
    struct Case {
        std::size_t length;
        std::vector<BYTE> prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'a');
        const std::vector<BYTE> bytes = store(text);
        // The total size is the prefix plus one byte per character, so no terminator or padding is
        // written.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(load(bytes), text) << c.length;
    }
}

TEST(ArchiveText, PrefixLongerThanTheDataThrowsEndOfFile) {
    // After the two markers, the 32-bit length reads as 0x7FFFFFFF, but only one character
    // follows. Loading must fail with `endOfFile` rather than return a short string.
    std::vector<BYTE> bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    try {
        load(bytes);
        FAIL() << "expected end of file";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST(ArchiveItems, LittleEndianIntsDoublesAndBools) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar << 1 << 1.0 << true;
    ar.Close();
    const std::vector<BYTE> bytes(file.Data(), file.Data() + file.GetLength());
    // The int 1 takes four bytes. The double 1.0 takes eight bytes, with the high bytes 0xF0 0x3F
    // last. The bool takes a single byte, for 13 bytes in all.
    const std::vector<BYTE> expected = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1};
    EXPECT_EQ(bytes, expected);
}

TEST(ArchiveItems, AnyNonZeroByteLoadsAsTrueAndReadingPastTheEndThrows) {
    BYTE bytes[] = {2};
    CMemFile file(bytes, 1);
    CArchive ar(&file, CArchive::load);
    bool flag = false;
    ar >> flag;
    EXPECT_TRUE(flag);
    int more = 7;
    EXPECT_THROW(ar >> more, CArchiveException);
    // A failed read leaves the target unchanged.
    EXPECT_EQ(more, 7);
}

TEST(MemFile, GrowsInStepsAndDetachHandsOverTheBytes) {
    // The constructor gets 4, fewer than the 10 bytes written, so the write must grow the buffer
    // more than once.
    CMemFile file(4);
    const char data[] = "0123456789";
    file.Write(data, 10);
    EXPECT_EQ(file.GetLength(), 10u);
    BYTE* detached = file.Detach();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(detached), 10), "0123456789");
    // After `Detach` the caller owns the buffer and releases it with `free`, and the file is left
    // empty.
    std::free(detached);
    EXPECT_EQ(file.GetLength(), 0u);
}

} // namespace
