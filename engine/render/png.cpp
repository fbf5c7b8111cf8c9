/*
 * Converts between textures and PNG bytes through libpng's simplified in-memory API. Encoding
 * packs the pixels into tight rows and returns the finished bytes, which save hands to the atomic
 * file writer. Decoding checks signature, header and size in turn, reads into a buffer of its own,
 * and changes the texture only once the whole picture has been read. Failures come back as an
 * empty or false result, with the reason in the caller's string.
 */
#include "engine/render/png.h"

#include <png.h>

#include <cstring>
#include <memory>

#include "engine/store/file.h"

namespace engine::png {
namespace {
// A null error pointer means the caller wants no reason, so the message is dropped.
void fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Frees what libpng holds for the image on every path out.
struct ImageGuard {
    // Zeroed first, so freeing an image that libpng never began is harmless; libpng refuses an
    // image whose version is not set.
    png_image image{};
    ImageGuard() { image.version = PNG_IMAGE_VERSION; }
    ~ImageGuard() { png_image_free(&image); }
    std::string message() const { return image.message[0] ? image.message : "unknown libpng error"; }
};
}  // namespace

std::optional<std::string> encode(const Texture& texture, std::string* error) {
    const bool rgb = texture.format() == TextureFormat::RGB24;
    const std::size_t w = static_cast<std::size_t>(texture.width()), h = static_cast<std::size_t>(texture.height());
    const int channels = rgb ? 3 : 4;
    // The zeros stand as the picture when the texture has no pixels.
    std::vector<std::uint8_t> rows(w * h * channels, 0);
    if (texture.hasPixels()) {
        const std::uint8_t* src = texture.pixels().data();
        if (rgb) {
            // RGB24 textures still hold four bytes a pixel, so the fourth is dropped: pixel 2 is
            // read from byte 8 and written at byte 6.
            for (std::size_t i = 0, n = w * h; i < n; ++i) std::memcpy(&rows[i * 3], src + i * 4, 3);
        } else {
            std::memcpy(rows.data(), src, rows.size());
        }
    }
    ImageGuard g;
    g.image.width = static_cast<png_uint_32>(w);
    g.image.height = static_cast<png_uint_32>(h);
    g.image.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // A negative stride tells libpng the rows are stored bottom-up, as textures keep them.
    const png_int_32 stride = -static_cast<png_int_32>(w * channels);
    // Every picture we write is read back on this device (screenshots, shots), so speed wins over
    // size; one pass into a buffer of the format's upper bound.
    g.image.flags = PNG_IMAGE_FLAG_FAST;
    // Passed in as the room available, and set by libpng to the bytes written or needed.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(g.image);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&g.image, out.data(), &size, 0, rows.data(), stride, nullptr)) {
        // The bound can fall short on 32-bit sizes; the call then says how much it needs.
        if (size > out.size()) {
            out.assign(size, '\0');
            if (png_image_write_to_memory(&g.image, out.data(), &size, 0, rows.data(), stride, nullptr)) {
                out.resize(size);
                return out;
            }
        }
        fail(error, "PNG encoding of '" + texture.name() + "' failed: " + g.message());
        return std::nullopt;
    }
    // Cuts off the unused part of the upper bound; left in, it would trail the PNG as zero bytes.
    out.resize(size);
    return out;
}

bool decode(std::span<const std::uint8_t> bytes, Texture& into, std::string* error) {
    // The length is tested first because the signature check reads eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        fail(error, "not a PNG file (wrong signature)");
        return false;
    }
    ImageGuard g;
    if (!png_image_begin_read_from_memory(&g.image, bytes.data(), bytes.size())) {
        fail(error, "unreadable PNG header: " + g.message());
        return false;
    }
    // Must come before the buffer is sized from the header. At the limit, 4096 x 4096 x 4 is 64
    // MiB, and the casts to int and the stride below cannot overflow.
    if (g.image.width == 0 || g.image.height == 0 || g.image.width > static_cast<png_uint_32>(kMaxSide) ||
        g.image.height > static_cast<png_uint_32>(kMaxSide)) {
        fail(error, "PNG size " + std::to_string(g.image.width) + " x " + std::to_string(g.image.height) +
                        " is outside 1..4096");
        return false;
    }
    // Set between the two read calls: libpng then converts whatever the file holds to four 8-bit
    // channels.
    g.image.format = PNG_FORMAT_RGBA;
    const int w = static_cast<int>(g.image.width), h = static_cast<int>(g.image.height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    // The negative stride puts the file's top row last in the buffer, matching the bottom-up order
    // of textures.
    if (!png_image_finish_read(&g.image, nullptr, pixels.data(), -static_cast<png_int_32>(w * 4), nullptr)) {
        fail(error, "damaged PNG data: " + g.message());
        return false;
    }
    into.reinitialize(w, h, TextureFormat::RGBA32);
    into.setPixels(std::move(pixels));
    into.apply();
    return true;
}

bool decode(std::string_view bytes, Texture& into, std::string* error) {
    return decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), into, error);
}

TexturePtr decodeNew(std::string_view bytes, std::string name, std::string* error) {
    // The 1 x 1 size is only a start; a successful decode gives the texture the image's size.
    auto texture = std::make_shared<Texture>(std::move(name), 1, 1);
    if (!decode(bytes, *texture, error)) return nullptr;
    return texture;
}

bool save(const Texture& texture, const std::filesystem::path& file, std::string* error) {
    auto bytes = encode(texture, error);
    if (!bytes) return false;
    if (!store::writeAtomic(file, *bytes)) {
        fail(error, "could not write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine::png
