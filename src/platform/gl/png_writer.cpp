#include "platform/gl/png_writer.h"

#include <cerrno>
#include <cstring>
#include <fstream>

// The program's one copy of the encoder. Only the callback form is used: the file is written here, so a
// failure is reported with its reason.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine::gl {

std::string WritePng(const std::filesystem::path& file, const uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0) return "cannot write " + file.string() + ": no frame has been drawn yet";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);
    auto put = [](void* context, void* data, int size) {
        static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(put, &out, width, height, 4, rgba, width * 4))
        return "cannot write " + file.string() + ": the image could not be encoded";
    out.close();
    if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);
    return {};
}

}  // namespace engine::gl
