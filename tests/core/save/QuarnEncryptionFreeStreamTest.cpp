/*
 * Checks the stream that enciphers save bytes on their way to a wrapped stream, together with the
 * text hash and the key generators that accompany it. The stream derives two tables from its key
 * when it is constructed and picks table bytes by position, so a byte's result depends on its
 * value, its position and the key, but not on how the calls were split. Convert does the work for
 * one byte: a last argument of 0 enciphers and 1 deciphers. Tests typically encipher a repeating
 * pattern into memory and read it back through a second stream, while a table of fixed results
 * pins the stored format.
 */
#include "core/save/Crc64Iso.h"
#include "core/save/FileStream.h"
#include "core/save/MemoryStream.h"
#include "core/save/QuarnEncryptionFreeStream.h"
#include "core/save/RND_Item.h"
#include "core/save/RND_Rotor.h"
#include "core/save/SaveCipherConstants.h"
#include "engine/log/Exceptions.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr const char* DeviceA = "3f9a1c07d2b84e6f90a1b2c3d4e5f607";
constexpr const char* DeviceB = "8c1e55a0f3d94b27a6e0c1d2e3f40516";

// Gives the same bytes on every run: index 0 yields 7, index 1 yields 38, and index 8 yields 255 %
// 251 = 4. As 251 is prime, the values run through 0 to 250 before they repeat.
std::vector<std::uint8_t> Pattern(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        v[i] = static_cast<std::uint8_t>((i * 31 + 7) % 251);
    }
    return v;
}

// The stream is new and starts at position 0, so byte i of the result is plain[i] enciphered for
// position i. Other tests use this single whole write as their reference.
std::vector<std::uint8_t> Encipher(const std::vector<std::uint8_t>& plain, std::string_view key) {
    MemoryStream stored;
    QuarnEncryptionFreeStream cipher(stored, key);
    cipher.Write(plain, 0, static_cast<std::int32_t>(plain.size()));
    return stored.ToArray();
}

} // namespace

TEST(QuarnEncryptionFreeStream, RoundTripsWithReadAndReadByte) {
    const auto plain = Pattern(5000);
    const auto stored = Encipher(plain, DeviceA);
    // Nothing is added in front or behind, so a position in the stored data is the same position
    // in the plain data.
    ASSERT_EQ(stored.size(), plain.size());
    EXPECT_NE(stored, plain);

    MemoryStream source(stored);
    QuarnEncryptionFreeStream reader(source, DeviceA);
    std::vector<std::uint8_t> back(plain.size());
    EXPECT_EQ(reader.Read(back, 0, static_cast<std::int32_t>(back.size())), 5000);
    EXPECT_EQ(back, plain);

    // Going back also resets which table bytes come next. The single-byte path must then agree
    // with the block read above, and at the end it must return the end marker and not a deciphered
    // value.
    reader.Seek(0, SeekOrigin::Begin);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ASSERT_EQ(reader.ReadByte(), plain[i]) << "at " << i;
    }
    EXPECT_EQ(reader.ReadByte(), Stream::EndOfStream);
}

TEST(QuarnEncryptionFreeStream, AnotherKeyGivesOtherBytes) {
    const auto plain = Pattern(2000);
    const auto stored = Encipher(plain, DeviceA);
    EXPECT_NE(stored, Encipher(plain, DeviceB));

    MemoryStream source(stored);
    QuarnEncryptionFreeStream reader(source, DeviceB);
    std::vector<std::uint8_t> back(plain.size());
    // Another key raises no error here; the read goes through and only the bytes differ.
    reader.Read(back);
    EXPECT_NE(back, plain);
}

// Device identifiers come in every shape: the tables of two devices must never coincide, or a
// save copied from one device loads on the other.
TEST(QuarnEncryptionFreeStream, KeysOfEveryShapeDeriveTheirOwnTables) {
    const std::vector<std::string> keys = {
        DeviceA, DeviceB, "3F9A1C07D2B84E6F90A1B2C3D4E5F607", "3f9a1c07d2b84e6f",          // hexadecimal
        "8c1e55a0-f3d9-4b27-a6e0-c1d2e3f40516", "8C1E55A0-F3D9-4B27-A6E0-C1D2E3F40516",     // UUIDs
        "8c1e55a0-f3d9-4b27-a6e0-c1d2e3f40517",
        "DEV-1", "DEV-2", "DEV-10", "PHONE-7Q", "PHONE-7R", "QA-42", "a", "b", "ab", "ba",  // short ASCII
        "vantor-headless-device", "vantor-headless-device-2", "ключ-устройства",
    };
    // Compares each key with those after it: 20 keys make 190 pairs. Some differ only in letter
    // case, hyphens or their last character, which a derivation that normalises or cuts its key
    // would merge.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The tables are made in the constructor, so an empty stream is enough to look at them.
        MemoryStream none;
        QuarnEncryptionFreeStream a(none, keys[i]);
        EXPECT_NE(a.Table1(), std::vector<std::uint8_t>(a.Table1().size(), 0)) << keys[i];
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            QuarnEncryptionFreeStream b(none, keys[j]);
            // Two keys may share one table; only a match in both would let one device read the
            // other's save.
            EXPECT_FALSE(a.Table1() == b.Table1() && a.Table2() == b.Table2()) << keys[i] << " and " << keys[j];
        }
    }
}

// Saves outlive builds: a changed constant of the cipher must fail here, not lose every player's save.
TEST(QuarnEncryptionFreeStream, EnciphersToKnownBytes) {
    const std::string text = "Vantor save 0123";
    struct Case {
        const char* key;
        std::vector<std::uint8_t> atStart, atTableEnd; // the text enciphered at 0 and at 1025
    };
    const Case cases[] = {
        {"3f9a1c07d2b84e6f90a1b2c3d4e5f607",
         {0x7A, 0xBD, 0xE6, 0xA8, 0x59, 0x9E, 0x48, 0x35, 0x9B, 0x56, 0x93, 0xB0, 0x92, 0xC3, 0x9A, 0xB1},
         {0xEE, 0x55, 0xDC, 0x7E, 0x33, 0x58, 0x44, 0xAF, 0xE1, 0xAA, 0x63, 0x6C, 0x38, 0xF7, 0xC8, 0x9B}},
        {"8C1E55A0-F3D9-4B27-A6E0-C1D2E3F40516",
         {0x26, 0xE9, 0xD0, 0xF4, 0x6B, 0x4E, 0xA0, 0xC7, 0x6B, 0xB4, 0x7B, 0xA8, 0x50, 0xD9, 0xB2, 0x09},
         {0x72, 0x9D, 0x1C, 0x2A, 0xD3, 0x4A, 0x10, 0xFB, 0xDF, 0xF6, 0x71, 0x7C, 0xB0, 0x85, 0xB8, 0xF1}},
        {"DEV-1",
         {0xB0, 0x23, 0x0C, 0x3A, 0xC9, 0x1A, 0xFC, 0x43, 0xC9, 0x10, 0xE1, 0xB0, 0x00, 0x47, 0x18, 0x4D},
         {0x98, 0xE7, 0x20, 0x6C, 0x4F, 0x2A, 0x3E, 0x31, 0x0B, 0x38, 0xD3, 0x48, 0xEC, 0x01, 0x7A, 0x55}},
        {"vantor-headless-device",
         {0xA8, 0x05, 0x04, 0x22, 0x51, 0x36, 0x1C, 0x31, 0x2B, 0xB2, 0x5B, 0xB4, 0xB6, 0xEF, 0x3A, 0xE1},
         {0x42, 0x67, 0x4C, 0x5C, 0x95, 0x3C, 0x36, 0xF7, 0xFD, 0x24, 0x4B, 0xE4, 0x2C, 0xF3, 0x7A, 0x6D}},
        {"ключ-устройства",
         {0xD0, 0x89, 0xE2, 0x7E, 0x17, 0xDE, 0x28, 0x63, 0x0F, 0x78, 0xCD, 0x7A, 0x46, 0x3D, 0xE4, 0x8F},
         {0x36, 0xAB, 0xF0, 0x4A, 0x4F, 0x68, 0x86, 0x9B, 0xED, 0x7C, 0x0D, 0x0C, 0x38, 0x21, 0x3C, 0x35}},
    };
    const std::vector<std::uint8_t> plain(text.begin(), text.end());
    // The 1025 zeros move the 16 characters of text to positions 1025 to 1040, so they cross from
    // the end of the tables back to their start. Only those last 16 bytes are compared.
    std::vector<std::uint8_t> padded(1025, 0);
    padded.insert(padded.end(), plain.begin(), plain.end()); // runs over the end of the tables
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Encipher(plain, c.key), c.atStart);
        const auto stored = Encipher(padded, c.key);
        EXPECT_EQ(std::vector<std::uint8_t>(stored.begin() + 1025, stored.end()), c.atTableEnd);

        MemoryStream source(std::vector<std::uint8_t>(c.atTableEnd));
        QuarnEncryptionFreeStream reader(source, c.key);
        // Convert is told the position, so the tail can be deciphered without the 1025 bytes that
        // came before it. The reader's own stream position plays no part.
        for (std::size_t i = 0; i < plain.size(); ++i)
            EXPECT_EQ(reader.Convert(c.atTableEnd[i], static_cast<std::int64_t>(1025 + i), 1), plain[i]);
    }
}

TEST(QuarnEncryptionFreeStream, EmptyKeyPassesBytesThrough) {
    const auto plain = Pattern(300);
    EXPECT_EQ(Encipher(plain, ""), plain);
    MemoryStream stored;
    QuarnEncryptionFreeStream cipher(stored, "");
    EXPECT_TRUE(std::all_of(cipher.Table1().begin(), cipher.Table1().end(), [](auto b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(cipher.Table2().begin(), cipher.Table2().end(), [](auto b) { return b == 0; }));
}

TEST(QuarnEncryptionFreeStream, MissingKeyIsAnError) {
    // A missing key is refused in the constructor, so no stream ever exists without one.
    MemoryStream stored;
    EXPECT_THROW(QuarnEncryptionFreeStream(stored, std::nullopt), Engine::ArgumentNullException);
}

TEST(QuarnEncryptionFreeStream, AnySingleByteReadsBackAfterSeeking) {
    const auto plain = Pattern(3000);
    MemoryStream source(Encipher(plain, DeviceA));
    QuarnEncryptionFreeStream reader(source, DeviceA);
    std::vector<std::uint8_t> scratch(17);
    // The order jumps about on purpose and takes in both ends, the neighbours 1030 and 1031, and
    // 2062, which is twice 1031. After 2999 the stream is at its end, so the next scratch read
    // finds nothing left and must do no harm to the seek that follows.
    for (std::int64_t at : {2999, 0, 1030, 1031, 1, 2062, 517}) {
        reader.Read(scratch); // whatever was read before must not matter
        EXPECT_EQ(reader.Seek(at, SeekOrigin::Begin), at);
        EXPECT_EQ(reader.ReadByte(), plain[static_cast<std::size_t>(at)]) << "at " << at;
    }
}

TEST(QuarnEncryptionFreeStream, BytesOneTablePeriodApartShareKeys) {
    MemoryStream stored;
    QuarnEncryptionFreeStream cipher(stored, DeviceA);
    const int n = SaveCipherConstants::TableLength;
    for (int b : {0, 0x5A, 0xFF}) {
        // First, middle and last table position. Adding n lands on the same table entry, so n - 1
        // is also compared with 2n - 1. The second check shows that mode 1 undoes mode 0 at the
        // same position.
        for (std::int64_t p : {0, 7, n - 1}) {
            auto value = static_cast<std::uint8_t>(b);
            EXPECT_EQ(cipher.Convert(value, p, 0), cipher.Convert(value, p + n, 0));
            EXPECT_EQ(cipher.Convert(cipher.Convert(value, p, 0), p, 1), value);
        }
    }
}

TEST(QuarnEncryptionFreeStream, WritesAtAnyOffsetMatchOneWholeWrite) {
    // Chunked and unaligned writes must encipher each byte at its own position.
    const auto plain = Pattern(20000);
    MemoryStream stored;
    QuarnEncryptionFreeStream cipher(stored, DeviceA);
    std::size_t at = 0;
    // The chunks start at 0, 1, 16, 32, 49 and 1080 and end at 10080. They cover a single byte,
    // lengths around 16 and blocks longer than the tables; the remaining 9920 bytes go in one at a
    // time.
    for (std::size_t step : {1u, 15u, 16u, 17u, 1031u, 9000u}) {
        cipher.Write(plain, static_cast<std::int32_t>(at), static_cast<std::int32_t>(step));
        at += step;
    }
    while (at < plain.size()) {
        cipher.WriteByte(plain[at++]);
    }
    EXPECT_EQ(stored.ToArray(), Encipher(plain, DeviceA));
    EXPECT_TRUE(cipher.IsModifed);
}

TEST(QuarnEncryptionFreeStream, NegativePositionIsAnIndexError) {
    MemoryStream stored;
    QuarnEncryptionFreeStream cipher(stored, DeviceA);
    // A negative position can't select a table entry and is refused instead of being wrapped
    // round.
    EXPECT_THROW(cipher.Convert(1, -1, 0), Engine::ArgumentOutOfRangeException);
}

TEST(QuarnEncryptionFreeStream, SeekFollowsItsOrigin) {
    MemoryStream stored(Pattern(100));
    QuarnEncryptionFreeStream cipher(stored, DeviceA);
    // From the start 10, then 10 + 5 = 15, then 100 - 20 = 80. The last call passes an origin that
    // doesn't exist: the position stays at 80 and is returned unchanged.
    EXPECT_EQ(cipher.Seek(10, SeekOrigin::Begin), 10);
    EXPECT_EQ(cipher.Seek(5, SeekOrigin::Current), 15);
    EXPECT_EQ(cipher.Seek(-20, SeekOrigin::End), 80);
    EXPECT_EQ(cipher.Seek(3, static_cast<SeekOrigin>(9)), 80);
}

TEST(QuarnEncryptionFreeStream, SetLengthMarksModifiedOnlyOnChange) {
    MemoryStream stored(Pattern(100));
    QuarnEncryptionFreeStream cipher(stored, DeviceA);
    // The length is already 100, so nothing changes and the flag stays clear. The cut to 40 sets
    // it and reaches the wrapped stream.
    cipher.SetLength(100);
    EXPECT_FALSE(cipher.IsModifed);
    cipher.SetLength(40);
    EXPECT_TRUE(cipher.IsModifed);
    EXPECT_EQ(stored.Length(), 40);
}

// The caller owns the wrapped stream unless EnableBaseStreamCloseAndDispose is set. With the flag
// on, both Close and destruction close it too; CustomClose does so even with the flag left at its
// default.
TEST(QuarnEncryptionFreeStream, CloseLeavesTheWrappedStreamOpenByDefault) {
    MemoryStream stored;
    {
        QuarnEncryptionFreeStream cipher(stored, DeviceA);
        cipher.WriteByte(1);
        cipher.Close();
        EXPECT_FALSE(stored.IsClosed());
    }
    EXPECT_FALSE(stored.IsClosed());

    QuarnEncryptionFreeStream closing(stored, DeviceA);
    closing.EnableBaseStreamCloseAndDispose = true;
    closing.Close();
    EXPECT_TRUE(stored.IsClosed());

    MemoryStream other;
    {
        QuarnEncryptionFreeStream disposing(other, DeviceA);
        disposing.EnableBaseStreamCloseAndDispose = true;
    }
    EXPECT_TRUE(other.IsClosed());

    MemoryStream third;
    QuarnEncryptionFreeStream custom(third, DeviceA);
    custom.CustomClose();
    EXPECT_TRUE(third.IsClosed());
}

TEST(QuarnEncryptionFreeStream, AsynchronousCallsAreNotSupported) {
    MemoryStream stored;
    QuarnEncryptionFreeStream cipher(stored, DeviceA);
    try {
        cipher.BeginRead();
        // Reached only if the call didn't throw; without it a call that returned normally would
        // pass unnoticed.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "BeginRead not support");
    }
    try {
        cipher.BeginWrite();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "BeginWrite not support");
    }
    EXPECT_EQ(cipher.EndRead(), 0);
    EXPECT_EQ(cipher.EndWrite(), 0);
}

TEST(QuarnEncryptionFreeStream, BadBufferRangesAreArgumentErrors) {
    MemoryStream stored;
    QuarnEncryptionFreeStream cipher(stored, DeviceA);
    std::vector<std::uint8_t> buffer(10);
    // 5 + 6 = 11 runs past the 10 bytes of the buffer. The range is checked before anything is
    // written, which is why the stream is still empty at the end.
    EXPECT_THROW(cipher.Write(buffer, 5, 6), Engine::ArgumentException);
    EXPECT_THROW(cipher.Read(buffer, -1, 2), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(stored.Length(), 0);
}

TEST(QuarnEncryptionFreeStream, EnciphersThroughAFile) {
    Engine::Testing::TempFolder folder;
    const auto path = std::filesystem::path(folder.Path()) / "cipher-file.bin";
    const auto plain = Pattern(4096);
    {
        FileStream file(path, FileMode::Create);
        QuarnEncryptionFreeStream cipher(file, DeviceA);
        cipher.Write(plain);
        // Leaves the file open. It is the end of the block that destroys the cipher first and then
        // the file, so the size below is read from a finished file.
        cipher.Close();
    }
    EXPECT_EQ(std::filesystem::file_size(path), plain.size());
    FileStream file(path, FileMode::Open);
    QuarnEncryptionFreeStream cipher(file, DeviceA);
    std::vector<std::uint8_t> back(plain.size());
    EXPECT_EQ(cipher.Read(back), 4096);
    EXPECT_EQ(back, plain);
    file.Close();
}

TEST(QuarnEncryptionFreeStream, SelfTestPasses) {
    EXPECT_TRUE(QuarnEncryptionFreeStream::UnitTest());
}

TEST(Crc64Iso, IsTheModulesOwnTextHash) {
    EXPECT_EQ(Crc64Iso::Compute(""), 0u);
    // Replacing this hash with a library's CRC-64 would change its results, and this line would
    // then fail.
    EXPECT_NE(Crc64Iso::Compute("123456789"), 0xB90956C775A41001ULL); // not the published check value
    EXPECT_EQ(Crc64Iso::Compute("123456789"), Crc64Iso::Compute("123456789"));
    EXPECT_NE(Crc64Iso::Compute("abc"), Crc64Iso::Compute("abd"));
    // The left-shifting step pushes the reversed constant out at once: only the top byte is used.
    for (const char* text : {"a", "000000", "rotor-key7"}) {
        // The mask keeps the low 56 bits, which must be zero for each of these texts.
        EXPECT_EQ(Crc64Iso::Compute(text) & 0x00FFFFFFFFFFFFFFULL, 0u) << text;
    }
}

TEST(RND_Item, StepsAndKeepsTheLastOutput) {
    RND_Item a(42), b(42);
    // The argument is a number of steps: 2 and then 1 must end where 3 at once does. A count of 0
    // doesn't step and repeats the last output.
    const std::int32_t third = [&] { a.NextKey(2); return a.NextKey(1); }();
    EXPECT_EQ(b.NextKey(3), third);
    EXPECT_EQ(b.NextKey(0), third);
    EXPECT_GE(third, 0);
}

TEST(RND_Rotor, MissingAndEmptyKeysMeanZeros) {
    RND_Rotor none(std::nullopt), empty(""), zeros("000000");
    EXPECT_EQ(none.Key(), Crc64Iso::Compute("000000"));
    EXPECT_EQ(none.NextKey(5), zeros.NextKey(5));
    EXPECT_EQ(empty.NextKey(5), RND_Rotor("000000").NextKey(5));
}

TEST(RND_Rotor, IsDeterministicAndNonNegative) {
    // The text hash only ever sets its top byte, so every item starts from the same 48-bit
    // state and keys do not tell rotors apart; nothing relies on them doing so.
    RND_Rotor a("rotor-key"), b("rotor-key");
    std::vector<std::int32_t> fromA, fromB;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.NextKey(1));
        fromB.push_back(b.NextKey(1));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_EQ(a.LastKey(), fromA.back());
    // Both rotors have taken 50 single steps by now, so three more at once must still agree.
    // NextKey(0) then returns the same value without moving on.
    const std::int32_t third = a.NextKey(3);
    EXPECT_EQ(third, b.NextKey(3));
    EXPECT_EQ(a.NextKey(0), third);
    EXPECT_GE(a.LastKey(), 0);
}
