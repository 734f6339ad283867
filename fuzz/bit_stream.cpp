// The bit stream under a program of operations read from the input (the first two bytes give the
// block size, then one operation byte and its arguments at a time), checked against a plain model:
// the model keeps every bit written at its absolute bit position and the stream's position, so each
// read must return exactly the model's bits, each failure must leave the position as it was, and
// at the end the stream's storage must equal the model's bits with zeros wherever nothing was written.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/codec/bit_stream.h"

namespace {

class CBitStreamFuzzInput {
public:
    CBitStreamFuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t signedByte() { return int8_t(byte()); }
    // Little-endian; the bytes are taken one statement at a time, since the operands of one
    // expression may be evaluated in any order.
    uint32_t little(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= uint32_t(byte()) << (8 * i);
        return value;
    }
    int32_t signedShort() { return int16_t(uint16_t(little(2))); }
    uint32_t word() { return little(4); }
    // Up to n bytes of the input as the source of a write; zeros past its end.
    std::vector<uint8_t> bytes(size_t n)
    {
        std::vector<uint8_t> out(n, 0);
        for (size_t i = 0; i < n; ++i)
            out[i] = byte();
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

struct TBitStreamModel {
    std::vector<uint8_t> bits; // one entry per bit
    int64_t at = 0;            // position in bits

    bool bitAt(int64_t k) const { return k < int64_t(bits.size()) && bits[size_t(k)]; }
    void put(const uint8_t* source, int64_t count)
    {
        if (int64_t(bits.size()) < at + count)
            bits.resize(size_t(at + count), 0);
        for (int64_t j = 0; j < count; ++j)
            bits[size_t(at + j)] = (source[j >> 3] >> (j & 7)) & 1;
        at += count;
    }
    void putFill(bool fill, int64_t count)
    {
        const std::vector<uint8_t> ones(size_t((count + 7) / 8), fill ? 0xFF : 0x00);
        put(ones.data(), count);
    }
    void move(int64_t count) { at = std::max<int64_t>(0, at + count); }
};

void bitStreamFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

void bitStreamFuzzPosition(const tolv::CBitStream& stream, const TBitStreamModel& model)
{
    bitStreamFuzzCheck(stream.bit() >= 0 && stream.bit() < 8);
    bitStreamFuzzCheck(int64_t(stream.position()) * 8 + stream.bit() == model.at);
    bitStreamFuzzCheck(stream.position() <= stream.capacity());
    bitStreamFuzzCheck(stream.bit() == 0 || stream.position() < stream.capacity());
}

// A successful read of count bits must give the model's bits and move past them.
void bitStreamFuzzRead(const uint8_t* got, int64_t count, TBitStreamModel& model)
{
    for (int64_t j = 0; j < count; ++j)
        bitStreamFuzzCheck(((got[j >> 3] >> (j & 7)) & 1) == int(model.bitAt(model.at + j)));
    model.at += count;
}

// Whether a read of count bits fits the storage the stream holds now.
bool bitStreamFuzzFits(const tolv::CBitStream& stream, int64_t count)
{
    return stream.data() && int64_t(stream.position()) + (stream.bit() + count + 7) / 8 <= stream.capacity();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CBitStreamFuzzInput in(data, size);
    const uint32_t blockSize = in.little(2);
    tolv::CBitStream stream(blockSize);
    TBitStreamModel model;
    while (!in.empty()) {
        bool ok = false;
        switch (in.byte() % 15) {
        case 0: { // bits from the input
            const int32_t count = in.signedByte();
            const std::vector<uint8_t> source = in.bytes(size_t(std::max(0, count) + 7) / 8 + 1);
            ok = stream.writeBits(source.data(), count);
            bitStreamFuzzCheck(ok == (count > 0));
            if (ok)
                model.put(source.data(), count);
            break;
        }
        case 1: {
            const uint32_t value = in.word();
            const int32_t count = in.signedByte();
            ok = stream.writeBitsValue(value, count);
            bitStreamFuzzCheck(ok == (count > 0 && count <= 32));
            const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
            if (ok)
                model.put(bytes, count);
            break;
        }
        case 2: {
            const int32_t count = in.signedByte();
            const std::vector<uint8_t> source = in.bytes(size_t(std::max(0, count)) + 1);
            ok = stream.writeBytes(source.data(), count);
            bitStreamFuzzCheck(ok);
            if (count > 0)
                model.put(source.data(), int64_t(count) * 8);
            break;
        }
        case 3: {
            const uint32_t value = in.word();
            ok = stream.writeInt32(int32_t(value));
            bitStreamFuzzCheck(ok);
            const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
            model.put(bytes, 32);
            break;
        }
        case 4: {
            const bool fill = in.byte() & 1;
            bitStreamFuzzCheck(stream.padToByte(fill));
            model.putFill(fill, (8 - model.at % 8) % 8);
            break;
        }
        case 5: {
            const bool fill = in.byte() & 1;
            bitStreamFuzzCheck(stream.padTo4(fill));
            model.putFill(fill, (32 - model.at % 32) % 32);
            break;
        }
        case 6: {
            const int32_t count = in.signedByte();
            const bool fits = count > 0 && bitStreamFuzzFits(stream, count);
            std::vector<uint8_t> got(size_t(std::max(0, count) + 7) / 8 + 1, 0);
            ok = stream.readBitsTo(got.data(), count);
            bitStreamFuzzCheck(ok == fits);
            if (ok)
                bitStreamFuzzRead(got.data(), count, model);
            break;
        }
        case 7: {
            const int32_t count = in.signedByte();
            const bool fits =
                count == 0 ? stream.data() != nullptr : count > 0 && bitStreamFuzzFits(stream, int64_t(count) * 8);
            std::vector<uint8_t> got(size_t(std::max(0, count)) + 1, 0);
            ok = stream.readBytes(got.data(), count);
            bitStreamFuzzCheck(ok == fits);
            if (ok)
                bitStreamFuzzRead(got.data(), int64_t(count) * 8, model);
            break;
        }
        case 8: {
            const bool fits = bitStreamFuzzFits(stream, 32);
            const uint32_t value = uint32_t(stream.readInt32());
            const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
            if (fits)
                bitStreamFuzzRead(bytes, 32, model);
            else
                bitStreamFuzzCheck(value == 0);
            break;
        }
        case 9: {
            const int32_t m = in.signedByte();
            bitStreamFuzzCheck(stream.alignRead(m));
            if (m > 0) {
                model.move((8 - model.at % 8) % 8);
                const int64_t bytesAt = model.at / 8;
                model.move(8 * ((m - bytesAt % m) % m));
            }
            break;
        }
        case 10: {
            const int32_t count = in.signedShort();
            bitStreamFuzzCheck(stream.skipBits(count));
            model.move(count);
            break;
        }
        case 11: {
            const int32_t count = in.signedShort() / 8;
            bitStreamFuzzCheck(stream.skipBytes(count));
            model.move(int64_t(count) * 8);
            break;
        }
        case 12:
            bitStreamFuzzCheck(stream.rewind());
            model.at = 0;
            break;
        case 13: {
            const int32_t n = in.signedShort();
            bitStreamFuzzCheck(stream.reserve(n) == (n >= 0));
            if (n >= 0)
                bitStreamFuzzCheck(int64_t(stream.position()) + (stream.bit() != 0) + n <= stream.capacity());
            break;
        }
        default:
            stream.clear();
            bitStreamFuzzCheck(stream.capacity() == 0);
            model = TBitStreamModel();
            break;
        }
        bitStreamFuzzPosition(stream, model);
    }
    // Storage holds exactly the written bits, zeros elsewhere: bit by bit up to the byte that ends the
    // model's bits, whole bytes after it.
    const int64_t total = int64_t(stream.capacity()) * 8;
    int64_t k = 0;
    for (; k < total && (k < int64_t(model.bits.size()) || (k & 7) != 0); ++k)
        bitStreamFuzzCheck(((stream.data()[k >> 3] >> (k & 7)) & 1) == int(model.bitAt(k)));
    for (int64_t i = k / 8; i < stream.capacity(); ++i)
        bitStreamFuzzCheck(stream.data()[i] == 0);
    for (; k < int64_t(model.bits.size()); ++k)
        bitStreamFuzzCheck(!model.bitAt(k));
    return 0;
}
