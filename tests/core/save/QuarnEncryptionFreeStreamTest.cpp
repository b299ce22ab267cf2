#include "core/save/Crc64Iso.h"
#include "core/save/FileStream.h"
#include "core/save/MemoryStream.h"
#include "core/save/QuarnEncryptionFreeStream.h"
#include "core/save/RND_Item.h"
#include "core/save/RND_Rotor.h"
#include "core/save/SaveCipherConstants.h"
#include "engine/log/Exceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

namespace {

constexpr const char* DeviceA = "3f9a1c07d2b84e6f90a1b2c3d4e5f607";
constexpr const char* DeviceB = "8c1e55a0f3d94b27a6e0c1d2e3f40516";

std::vector<std::uint8_t> Pattern(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        v[i] = static_cast<std::uint8_t>((i * 31 + 7) % 251);
    }
    return v;
}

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
    ASSERT_EQ(stored.size(), plain.size());
    EXPECT_NE(stored, plain);

    MemoryStream source(stored);
    QuarnEncryptionFreeStream reader(source, DeviceA);
    std::vector<std::uint8_t> back(plain.size());
    EXPECT_EQ(reader.Read(back, 0, static_cast<std::int32_t>(back.size())), 5000);
    EXPECT_EQ(back, plain);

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
    reader.Read(back);
    EXPECT_NE(back, plain);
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
    MemoryStream stored;
    EXPECT_THROW(QuarnEncryptionFreeStream(stored, std::nullopt), Engine::ArgumentNullException);
}

TEST(QuarnEncryptionFreeStream, AnySingleByteReadsBackAfterSeeking) {
    const auto plain = Pattern(3000);
    MemoryStream source(Encipher(plain, DeviceA));
    QuarnEncryptionFreeStream reader(source, DeviceA);
    std::vector<std::uint8_t> scratch(17);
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
    EXPECT_THROW(cipher.Convert(1, -1, 0), Engine::ArgumentOutOfRangeException);
}

TEST(QuarnEncryptionFreeStream, SeekFollowsItsOrigin) {
    MemoryStream stored(Pattern(100));
    QuarnEncryptionFreeStream cipher(stored, DeviceA);
    EXPECT_EQ(cipher.Seek(10, SeekOrigin::Begin), 10);
    EXPECT_EQ(cipher.Seek(5, SeekOrigin::Current), 15);
    EXPECT_EQ(cipher.Seek(-20, SeekOrigin::End), 80);
    EXPECT_EQ(cipher.Seek(3, static_cast<SeekOrigin>(9)), 80);
}

TEST(QuarnEncryptionFreeStream, SetLengthMarksModifiedOnlyOnChange) {
    MemoryStream stored(Pattern(100));
    QuarnEncryptionFreeStream cipher(stored, DeviceA);
    cipher.SetLength(100);
    EXPECT_FALSE(cipher.IsModifed);
    cipher.SetLength(40);
    EXPECT_TRUE(cipher.IsModifed);
    EXPECT_EQ(stored.Length(), 40);
}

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
    EXPECT_THROW(cipher.Write(buffer, 5, 6), Engine::ArgumentException);
    EXPECT_THROW(cipher.Read(buffer, -1, 2), Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(stored.Length(), 0);
}

TEST(QuarnEncryptionFreeStream, EnciphersThroughAFile) {
    const auto path = std::filesystem::temp_directory_path() / "h7-cipher-file.bin";
    const auto plain = Pattern(4096);
    {
        FileStream file(path, FileMode::Create);
        QuarnEncryptionFreeStream cipher(file, DeviceA);
        cipher.Write(plain);
        cipher.Close();
    }
    EXPECT_EQ(std::filesystem::file_size(path), plain.size());
    FileStream file(path, FileMode::Open);
    QuarnEncryptionFreeStream cipher(file, DeviceA);
    std::vector<std::uint8_t> back(plain.size());
    EXPECT_EQ(cipher.Read(back), 4096);
    EXPECT_EQ(back, plain);
    file.Close();
    std::filesystem::remove(path);
}

TEST(QuarnEncryptionFreeStream, SelfTestPasses) {
    EXPECT_TRUE(QuarnEncryptionFreeStream::UnitTest());
}

TEST(Crc64Iso, IsTheModulesOwnTextHash) {
    EXPECT_EQ(Crc64Iso::Compute(""), 0u);
    EXPECT_NE(Crc64Iso::Compute("123456789"), 0xB90956C775A41001ULL); // not the published check value
    EXPECT_EQ(Crc64Iso::Compute("123456789"), Crc64Iso::Compute("123456789"));
    EXPECT_NE(Crc64Iso::Compute("abc"), Crc64Iso::Compute("abd"));
    // The left-shifting step pushes the reversed constant out at once: only the top byte is used.
    for (const char* text : {"a", "000000", "rotor-key7"}) {
        EXPECT_EQ(Crc64Iso::Compute(text) & 0x00FFFFFFFFFFFFFFULL, 0u) << text;
    }
}

TEST(RND_Item, StepsAndKeepsTheLastOutput) {
    RND_Item a(42), b(42);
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
    const std::int32_t third = a.NextKey(3);
    EXPECT_EQ(third, b.NextKey(3));
    EXPECT_EQ(a.NextKey(0), third);
    EXPECT_GE(a.LastKey(), 0);
}
