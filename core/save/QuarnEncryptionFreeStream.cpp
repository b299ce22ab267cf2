#include "core/save/QuarnEncryptionFreeStream.h"

#include "core/save/MemoryStream.h"
#include "core/save/RND_Item.h"
#include "core/save/SaveCipherConstants.h"
#include "core/save/Utf16.h"
#include "engine/log/Exceptions.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

using SaveCipherConstants::SeedRecipe;

std::int64_t DeriveSeed(const std::u16string& key, int g, const SeedRecipe& recipe) {
    const auto length = static_cast<std::int64_t>(key.size());
    auto codeAt = [&](int k) {
        std::int64_t at = (static_cast<std::int64_t>(g) * recipe.PositionMultiplier[k] + recipe.PositionOffset[k]) % length;
        return static_cast<std::uint32_t>(key[static_cast<std::size_t>(at)]);
    };
    std::uint32_t value = codeAt(0);
    for (int k = 1; k <= 3; ++k) {
        std::uint32_t shift = (codeAt(k) * static_cast<std::uint32_t>(recipe.CharMultiplier[k - 1]) +
                               static_cast<std::uint32_t>(g * recipe.ShiftMultiplier[k - 1] + recipe.ShiftOffset[k - 1])) %
                              32;
        value <<= shift;
    }
    return static_cast<std::int32_t>(value); // widened with its sign
}

// Byte-wise arithmetic over 16 lanes; the compiler maps it onto the target's vector unit.
typedef std::uint8_t Lanes __attribute__((vector_size(16)));

} // namespace

std::int32_t QuarnEncryptionFreeStream::RND::Next() {
    state_ = (state_ * SaveCipherConstants::Multiplier + SaveCipherConstants::Addend) & SaveCipherConstants::StateMask;
    auto output = static_cast<std::int32_t>(static_cast<std::uint32_t>(state_));
    if (output < 0 && output != INT32_MIN) {
        output = -output;
    }
    return output;
}

QuarnEncryptionFreeStream::QuarnEncryptionFreeStream(Stream& input, std::optional<std::string_view> key) : _input(&input) {
    SetKey(key, SaveCipherConstants::TableLength);
}

QuarnEncryptionFreeStream::~QuarnEncryptionFreeStream() {
    if (EnableBaseStreamCloseAndDispose && !closed_) {
        try {
            _input->Close();
        } catch (...) {
            // A destructor must not throw; the wrapped stream reports its own close errors on Close.
        }
    }
}

void QuarnEncryptionFreeStream::SetKey(std::optional<std::string_view> key, int tableLength) {
    if (!key) {
        throw Engine::ArgumentNullException("key");
    }
    if (tableLength < 1) {
        throw Engine::ArgumentOutOfRangeException("tableLength");
    }
    // Every save and load builds the tables for the same device key; the last ones are kept
    // (per thread, so no locking).
    struct Tables {
        std::string Key;
        int Length = 0;
        std::vector<std::uint8_t> First, Second;
    };
    thread_local Tables last;
    if (last.Length == tableLength && last.Key == *key) {
        table1 = last.First;
        table2 = last.Second;
        return;
    }
    const std::u16string codes = ToUtf16(*key);
    const auto n = static_cast<std::size_t>(tableLength);
    table1.assign(n, 0);
    table2.assign(n, 0);
    for (int g = 0; static_cast<std::size_t>(g) < codes.size(); g += 4) {
        RND first(DeriveSeed(codes, g, SaveCipherConstants::FirstSeed));
        RND second(DeriveSeed(codes, g, SaveCipherConstants::SecondSeed));
        for (std::size_t i = 0; i < n; ++i) {
            table1[i] = static_cast<std::uint8_t>(table1[i] + static_cast<std::uint8_t>(first.Next()));
            table1[i] = static_cast<std::uint8_t>(table1[i] ^ static_cast<std::uint8_t>(second.Next()));
            table2[i] = static_cast<std::uint8_t>(table2[i] - static_cast<std::uint8_t>(first.Next()));
            table2[i] = static_cast<std::uint8_t>(table2[i] ^ static_cast<std::uint8_t>(second.Next()));
        }
    }
    last = Tables{std::string(*key), tableLength, table1, table2};
}

void QuarnEncryptionFreeStream::Reset(Stream& input) {
    _input = &input;
    closed_ = false;
}

std::size_t QuarnEncryptionFreeStream::TableIndex(std::int64_t position) const {
    if (position < 0) {
        throw Engine::ArgumentOutOfRangeException("position", "Index was outside the bounds of the array.");
    }
    return static_cast<std::size_t>(position % static_cast<std::int64_t>(table1.size()));
}

std::uint8_t QuarnEncryptionFreeStream::Convert(std::uint8_t value, std::int64_t position, int mode) {
    std::size_t at = TableIndex(position);
    key1 = table1[at];
    key2 = table2[at];
    if (mode == 0) {
        return static_cast<std::uint8_t>((value ^ key1) + key2);
    }
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(value - key2) ^ key1);
}

void QuarnEncryptionFreeStream::Transform(std::uint8_t* out, const std::uint8_t* in, std::size_t n,
                                          std::int64_t position, bool encipher) const {
    std::size_t j = TableIndex(position);
    const std::size_t period = table1.size();
    while (n > 0) {
        const std::size_t run = std::min(n, period - j);
        const std::uint8_t* t1 = table1.data() + j;
        const std::uint8_t* t2 = table2.data() + j;
        std::size_t k = 0;
        for (; k + sizeof(Lanes) <= run; k += sizeof(Lanes)) {
            Lanes b, a, c;
            std::memcpy(&b, in + k, sizeof b);
            std::memcpy(&a, t1 + k, sizeof a);
            std::memcpy(&c, t2 + k, sizeof c);
            Lanes r = encipher ? Lanes((b ^ a) + c) : Lanes((b - c) ^ a);
            std::memcpy(out + k, &r, sizeof r);
        }
        for (; k < run; ++k) {
            out[k] = encipher ? static_cast<std::uint8_t>((in[k] ^ t1[k]) + t2[k])
                              : static_cast<std::uint8_t>(static_cast<std::uint8_t>(in[k] - t2[k]) ^ t1[k]);
        }
        out += run;
        in += run;
        n -= run;
        j = 0;
    }
}

std::int32_t QuarnEncryptionFreeStream::Read(std::span<std::uint8_t> buffer, std::int32_t offset, std::int32_t count) {
    CheckRange(buffer.size(), offset, count);
    const std::int64_t position = _input->Position();
    // From memory the bytes are deciphered as they are copied: one pass instead of two.
    if (auto* memory = dynamic_cast<MemoryStream*>(_input)) {
        const std::span<const std::uint8_t> stored = memory->ReadInPlace(count);
        Transform(buffer.data() + offset, stored.data(), stored.size(), position, false);
        return static_cast<std::int32_t>(stored.size());
    }
    const std::int32_t n = _input->Read(buffer, offset, count);
    if (n > 0) {
        std::uint8_t* at = buffer.data() + offset;
        Transform(at, at, static_cast<std::size_t>(n), position, false);
    }
    return n;
}

void QuarnEncryptionFreeStream::Write(std::span<const std::uint8_t> buffer, std::int32_t offset, std::int32_t count) {
    CheckRange(buffer.size(), offset, count);
    IsModifed = true;
    std::int64_t position = _input->Position();
    if (auto* memory = dynamic_cast<MemoryStream*>(_input)) {
        const std::span<std::uint8_t> stored = memory->WriteInPlace(count);
        Transform(stored.data(), buffer.data() + offset, stored.size(), position, true);
        return;
    }
    // Enciphered in chunks on the stack: no allocation, and the wrapped stream sees large writes.
    std::array<std::uint8_t, 8192> chunk;
    const std::uint8_t* from = buffer.data() + offset;
    auto left = static_cast<std::size_t>(count);
    while (left > 0) {
        const std::size_t n = std::min(left, chunk.size());
        Transform(chunk.data(), from, n, position, true);
        _input->Write(chunk, 0, static_cast<std::int32_t>(n));
        from += n;
        left -= n;
        position += static_cast<std::int64_t>(n);
    }
}

int QuarnEncryptionFreeStream::ReadByte() {
    const std::int64_t position = _input->Position();
    const int value = _input->ReadByte();
    if (value < 0) {
        return value;
    }
    return Convert(static_cast<std::uint8_t>(value), position, 1);
}

void QuarnEncryptionFreeStream::WriteByte(std::uint8_t value) {
    const std::int64_t position = _input->Position();
    _input->WriteByte(Convert(value, position, 0));
}

std::int64_t QuarnEncryptionFreeStream::Seek(std::int64_t offset, SeekOrigin origin) {
    switch (origin) {
    case SeekOrigin::Begin: _input->SetPosition(offset); break;
    case SeekOrigin::End: _input->SetPosition(_input->Length() + offset); break;
    case SeekOrigin::Current: _input->SetPosition(_input->Position() + offset); break;
    }
    return _input->Position();
}

void QuarnEncryptionFreeStream::SetLength(std::int64_t value) {
    if (value != _input->Length()) {
        IsModifed = true;
    }
    _input->SetLength(value);
}

void QuarnEncryptionFreeStream::Close() {
    _input->Flush();
    if (EnableBaseStreamCloseAndDispose) {
        _input->Close();
        closed_ = true;
    }
}

void QuarnEncryptionFreeStream::CustomClose() {
    _input->Close();
    closed_ = true;
}

void QuarnEncryptionFreeStream::BeginRead() {
    throw std::logic_error("BeginRead not support");
}

void QuarnEncryptionFreeStream::BeginWrite() {
    throw std::logic_error("BeginWrite not support");
}

bool QuarnEncryptionFreeStream::UnitTest() {
    constexpr int Size = 1000;
    std::vector<std::uint8_t> plain(Size);
    for (int i = 0; i < Size; ++i) {
        plain[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 256);
    }

    MemoryStream stored;
    {
        QuarnEncryptionFreeStream writer(stored, SaveCipherConstants::SelfTestPassword);
        writer.Write(plain, 0, Size);
        writer.Close();
    }

    MemoryStream source(stored.ToArray());
    QuarnEncryptionFreeStream reader(source, SaveCipherConstants::SelfTestPassword);
    reader.SetPosition(0);
    for (int i = 0; i < Size; ++i) {
        if (reader.ReadByte() != plain[static_cast<std::size_t>(i)]) {
            return false;
        }
    }
    RND_Item random(SaveCipherConstants::SelfTestSeed);
    for (int i = 0; i < 100; ++i) {
        const int position = random.NextKey(1) % Size;
        if (position < 0) {
            return false; // only an output of INT32_MIN stays negative; it cannot be a position
        }
        reader.SetPosition(position);
        if (reader.ReadByte() != plain[static_cast<std::size_t>(position)]) {
            return false;
        }
    }
    return true;
}
