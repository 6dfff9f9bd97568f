// A request body's content coding, decoded by the panel's transport, not by
// the HTTP library: the library hands on what a stream cut short decoded so
// far as if it were the whole body (a deflate header alone made an empty
// body, which a route took for a request that named nothing). A body is
// handed to its route only once its coding's stream has ended, exactly at
// the body's end.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ddhost {

enum class ContentCoding {
    Identity,  // no Content-Encoding: the body as it comes
    Gzip,      // "gzip"
    Deflate,   // "deflate"
    Brotli,    // "br"
};

// The coding a Content-Encoding value names, written as the server takes it
// (one coding, in small letters: "gzip", "deflate" or "br"); none for any
// other (415).
std::optional<ContentCoding> codingNamed(const std::string& value);

// Decodes one body, as its bytes come. "gzip" and "deflate" are read as
// zlib reads either (a gzip or a zlib stream, as the HTTP library read them),
// "br" as a Brotli stream. A stream that breaks its coding (a header, data or
// checksum that is wrong), bytes after its end, and a stream whose end never
// came (cut in its header, in its data or before its checksum) are no body.
class BodyDecoder {
public:
    // What the decoded bytes go to; false stops the decoding (the sink's
    // own reason: a body past its limit).
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    explicit BodyDecoder(ContentCoding coding);
    ~BodyDecoder();
    BodyDecoder(const BodyDecoder&) = delete;
    BodyDecoder& operator=(const BodyDecoder&) = delete;

    // Decodes the body's next bytes into the sink, a piece at a time (at most
    // kPiece bytes each); false when they break the coding, come after the
    // stream's end, or the sink stopped.
    bool take(std::string_view bytes, const Sink& sink);
    // Whether the stream has ended (always, for the identity coding): asked
    // once every byte of the body was taken, it says whether the body came
    // whole.
    bool ended() const;

    // The most a piece handed to the sink holds.
    static constexpr std::size_t kPiece = 16 * 1024;

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;  // none for the identity coding
};

}  // namespace ddhost
