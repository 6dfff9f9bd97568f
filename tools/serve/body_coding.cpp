#include "tools/serve/body_coding.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include <brotli/decode.h>

namespace ddhost {

namespace {

// The content codings the server decodes, as a Content-Encoding names them.
struct CodingName {
    const char* name;
    ContentCoding coding;
};
constexpr CodingName kCodingNames[] = {
    {"gzip", ContentCoding::Gzip},
    {"deflate", ContentCoding::Deflate},
    {"br", ContentCoding::Brotli},
};

// zlib's window bits for a gzip or a zlib stream, whichever its header says.
constexpr int kGzipOrZlib = 32 + MAX_WBITS;

}  // namespace

std::optional<ContentCoding> codingNamed(const std::string& value) {
    const auto found = std::find_if(std::begin(kCodingNames), std::end(kCodingNames),
                                    [&value](const CodingName& row) { return value == row.name; });
    if (found == std::end(kCodingNames)) return std::nullopt;
    return found->coding;
}

// One coding's stream: zlib's or Brotli's state, and where the stream stands.
struct BodyDecoder::Stream {
    explicit Stream(ContentCoding coding) : brotli(coding == ContentCoding::Brotli) {
        if (brotli) {
            decoder = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
            if (!decoder) throw std::bad_alloc();
        } else if (inflateInit2(&zlib, kGzipOrZlib) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Stream() {
        if (brotli)
            BrotliDecoderDestroyInstance(decoder);
        else
            inflateEnd(&zlib);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Decodes the bytes into the sink; false when they break the coding or
    // the sink stopped. `ended` once the stream's end was decoded; bytes
    // after it break the coding.
    bool take(std::string_view bytes, const Sink& sink) {
        if (broken) return false;
        if (ended) return bytes.empty() || fail();
        return brotli ? takeBrotli(bytes, sink) : takeZlib(bytes, sink);
    }

    // The stream is no body: false.
    bool fail() {
        broken = true;
        return false;
    }

    bool takeZlib(std::string_view bytes, const Sink& sink) {
        zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        zlib.avail_in = static_cast<uInt>(bytes.size());
        for (;;) {
            zlib.next_out = reinterpret_cast<Bytef*>(piece.data());
            zlib.avail_out = static_cast<uInt>(piece.size());
            const int result = inflate(&zlib, Z_NO_FLUSH);
            // Z_BUF_ERROR: no progress was possible (all taken, all put out).
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return fail();
            const std::size_t produced = piece.size() - zlib.avail_out;
            // Bytes left that zlib took nothing of, with room to spare: none it ever will.
            if (result == Z_BUF_ERROR && produced == 0 && zlib.avail_in > 0) return fail();
            if (produced > 0 && !sink(piece.data(), produced)) return fail();
            if (result == Z_STREAM_END) {
                ended = true;
                return zlib.avail_in == 0 || fail();
            }
            if (zlib.avail_in == 0 && zlib.avail_out > 0) return true;
        }
    }

    bool takeBrotli(std::string_view bytes, const Sink& sink) {
        std::size_t availableIn = bytes.size();
        const auto* nextIn = reinterpret_cast<const std::uint8_t*>(bytes.data());
        for (;;) {
            std::size_t availableOut = piece.size();
            auto* nextOut = reinterpret_cast<std::uint8_t*>(piece.data());
            const BrotliDecoderResult result =
                BrotliDecoderDecompressStream(decoder, &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
            if (result == BROTLI_DECODER_RESULT_ERROR) return fail();
            const std::size_t produced = piece.size() - availableOut;
            if (produced > 0 && !sink(piece.data(), produced)) return fail();
            if (result == BROTLI_DECODER_RESULT_SUCCESS) {
                ended = true;
                return availableIn == 0 || fail();
            }
            if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) return true;
        }
    }

    const bool brotli;
    z_stream zlib{};
    BrotliDecoderState* decoder = nullptr;
    bool ended = false;
    bool broken = false;
    std::array<char, kPiece> piece{};
};

BodyDecoder::BodyDecoder(ContentCoding coding) {
    if (coding != ContentCoding::Identity) stream_ = std::make_unique<Stream>(coding);
}

BodyDecoder::~BodyDecoder() = default;

bool BodyDecoder::take(std::string_view bytes, const Sink& sink) {
    if (!stream_) return bytes.empty() || sink(bytes.data(), bytes.size());
    return stream_->take(bytes, sink);
}

bool BodyDecoder::ended() const { return !stream_ || (stream_->ended && !stream_->broken); }

}  // namespace ddhost
