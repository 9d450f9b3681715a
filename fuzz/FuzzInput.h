// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads typed values off a fuzzer's byte string; past its end everything reads as zero.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velmarin::fuzz {

class FuzzInput
{
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    double Double()
    {
        unsigned char bytes[sizeof(double)] = {};
        for (auto& b : bytes)
            b = Byte();
        double v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    //! A number in [0, 1] from two bytes.
    double Fraction() { return (Byte() * 256 + Byte()) / 65535.0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace velmarin::fuzz
