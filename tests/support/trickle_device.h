#pragma once

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <string>

// A pipe-like input that hands out at most `step` bytes per read, so that any
// place in the data can become the end of a read chunk; with `failAtEnd` it
// reports a read error where its data ends instead of the end of input.
class TrickleDevice : public QIODevice {
public:
    TrickleDevice(std::string data, qint64 step, bool failAtEnd = false)
        : data_(std::move(data)), step_(step), failAtEnd_(failAtEnd)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* out, qint64 maxSize) override
    {
        const qint64 left = static_cast<qint64>(data_.size()) - pos_;
        if (left == 0 && failAtEnd_) {
            setErrorString(QStringLiteral("Lesefehler auf dem Ger\u00e4t"));
            return -1;
        }
        const qint64 n = std::min({maxSize, step_, left});
        std::memcpy(out, data_.data() + pos_, static_cast<std::size_t>(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::string data_;
    qint64 step_;
    bool failAtEnd_;
    qint64 pos_ = 0;
};
