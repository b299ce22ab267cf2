/*
 * Pins down the byte streams beneath the saves, in memory and on disk, and the conversion of key
 * text to UTF-16. The cases centre on the edges: gaps, truncation, seeking too far back, use after
 * closing and malformed text.
 */
#include "core/save/FileStream.h"
#include "core/save/MemoryStream.h"
#include "core/save/QuarnEncryptionFreeStream.h"
#include "core/save/Utf16.h"
#include "engine/log/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(MemoryStream, WritingPastTheEndFillsTheGapWithZeros) {
    MemoryStream stream;
    stream.SetPosition(3);
    stream.WriteByte(9);
    EXPECT_EQ(stream.ToArray(), (std::vector<std::uint8_t>{0, 0, 0, 9}));
    // From length 4, two back from the end is position 2. Three bytes then overwrite the last two
    // and lengthen the stream by one, to 5.
    stream.Seek(-2, SeekOrigin::End);
    const std::vector<std::uint8_t> two{7, 8, 6};
    stream.Write(two, 0, 3);
    EXPECT_EQ(stream.ToArray(), (std::vector<std::uint8_t>{0, 0, 7, 8, 6}));
    EXPECT_EQ(stream.Position(), 5);
    EXPECT_EQ(stream.ReadByte(), Stream::EndOfStream);
}

TEST(MemoryStream, SetLengthTruncatesAndSeekCannotGoBeforeTheStart) {
    MemoryStream stream(std::vector<std::uint8_t>{1, 2, 3, 4});
    // The position starts at the old end, so cutting the length to 2 has to pull it back to 2.
    // Seeking by -3 from there would give -1, which is refused.
    stream.SetPosition(4);
    stream.SetLength(2);
    EXPECT_EQ(stream.Position(), 2);
    EXPECT_EQ(stream.Length(), 2);
    EXPECT_THROW(stream.Seek(-3, SeekOrigin::Current), Engine::ArgumentException);
    EXPECT_THROW(stream.SetPosition(-1), Engine::ArgumentOutOfRangeException);
    stream.Close();
    EXPECT_THROW(stream.ReadByte(), Engine::InvalidOperationException);
    // The contents stay available after Close; only stream operations throw.
    EXPECT_EQ(stream.Bytes().size(), 2u);
}

TEST(FileStream, MissingFileIsAnIoError) {
    EXPECT_THROW(FileStream(std::filesystem::temp_directory_path() / "h7-no-such-file.bin", FileMode::Open), IOException);
}

TEST(FileStream, ReadsWritesSeeksAndTruncates) {
    const auto path = std::filesystem::temp_directory_path() / "h7-file-stream.bin";
    {
        FileStream file(path, FileMode::Create);
        const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5};
        file.Write(bytes);
        EXPECT_EQ(file.Length(), 5);
        EXPECT_EQ(file.Seek(1, SeekOrigin::Begin), 1);
        EXPECT_EQ(file.ReadByte(), 2);
        file.SetLength(3);
        EXPECT_EQ(file.Length(), 3);
        file.Close();
        EXPECT_FALSE(file.CanRead());
    }
    FileStream file(path, FileMode::Open);
    EXPECT_FALSE(file.CanWrite());
    std::vector<std::uint8_t> back(10);
    // Asking for more than is left is no error: the three remaining bytes are read and counted.
    EXPECT_EQ(file.Read(back, 0, 10), 3);
    EXPECT_THROW(file.WriteByte(1), Engine::InvalidOperationException);
    file.Close();
    std::filesystem::remove(path);
}

TEST(Utf16, KeysAreReadAsSixteenBitCodes) {
    EXPECT_EQ(ToUtf16("ab"), u"ab");
    EXPECT_EQ(ToUtf16("ключ"), u"ключ");
    EXPECT_EQ(ToUtf16("✅"), u"✅");
    EXPECT_EQ(ToUtf16("\xF0\x9F\x9A\x97"), u"\U0001F697"); // a surrogate pair
    EXPECT_EQ(ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    // Each byte of the unfinished sequence gets its own replacement character.
    EXPECT_EQ(ToUtf16("\xE2\x9C"), u"\uFFFD\uFFFD"); // cut short

    MemoryStream stored;
    QuarnEncryptionFreeStream cipher(stored, "ключ-устройства");
    const std::vector<std::uint8_t> plain{10, 20, 30, 40};
    cipher.Write(plain);
    // Reading from the start again must undo the encipherment, here with a key outside ASCII.
    cipher.Seek(0, SeekOrigin::Begin);
    std::vector<std::uint8_t> back(4);
    cipher.Read(back);
    EXPECT_EQ(back, plain);
}
