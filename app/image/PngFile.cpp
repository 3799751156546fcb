#include "app/image/PngFile.h"

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace app {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors through longjmp; these handlers turn them into a message that
// the caller returns after the jump.
struct PngErrors {
  std::string message;
};

void OnError(png_structp png, png_const_charp message) {
  if (auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png))) errors->message = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Why what is at `path` must not be replaced by a picture; empty when it may.
std::string NotReplaceable(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
  if (error || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return {};
  if (std::filesystem::is_directory(status)) return "it is a folder";
  if (std::filesystem::is_symlink(status)) return "it is a link";
  return "it is not a regular file";
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::vector<png_bytep> Rows(const PixelImage& image) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // libpng's row pointers are not const even for writing.
    rows[static_cast<std::size_t>(y)] =
        reinterpret_cast<png_bytep>(const_cast<PixelImage::Pixel*>(&image.at(0, y)));
  }
  return rows;
}

bool WriteImage(png_structp png, png_infop info, std::FILE* file, const PixelImage& image, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

bool WriteRows(std::FILE* file, const PixelImage& image, PngErrors& errors) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnError, OnWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows = Rows(image);
  const bool ok = info != nullptr && WriteImage(png, info, file, image, rows.data());
  png_destroy_write_struct(&png, &info);
  return ok;
}

// The two steps of reading hold nothing that needs destroying, as a jump out of
// libpng skips destructors.
bool ReadHeader(png_structp png, png_infop info, std::FILE* file, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  return png_get_rowbytes(png, info) == width * 4;
}

bool ReadPixels(png_structp png, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

base::Status PngFile::CheckTarget(const std::string& path) {
  if (const std::string why = NotReplaceable(path); !why.empty())
    return base::Error{"cannot write " + path + ": " + why +
                       "; only a regular file or a new name is replaced"};
  return {};
}

base::Status PngFile::Write(const std::string& path, const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    return base::Error{"no image to write to " + path};
  // Only a regular file (or nothing) is replaced: a device, a pipe, a folder or a
  // link at the path is left as it is.
  if (const base::Status target = CheckTarget(path); !target.ok()) return target;
  // Written under a fresh name beside it, then renamed over it in one step, so a
  // reader never sees half a picture and nothing already there is opened.
  std::string partial = path + ".XXXXXX";
  const int fd = ::mkstemp(partial.data());
  if (fd < 0) return base::Error{"cannot write " + path + ": " + std::strerror(errno)};
  ::fchmod(fd, static_cast<mode_t>(0666 & ~CurrentUmask()));
  const auto fail = [&](const std::string& why) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return base::Error{"cannot write " + path + (why.empty() ? "" : ": " + why)};
  };
  PngErrors errors;
  {
    const File file(::fdopen(fd, "wb"));
    if (!file) {
      ::close(fd);
      return fail(std::strerror(errno));
    }
    if (!WriteRows(file.get(), image, errors) || std::fflush(file.get()) != 0) return fail(errors.message);
  }
  // Checked again just before the swap: the path may have changed meanwhile.
  if (const std::string why = NotReplaceable(path); !why.empty()) return fail(why);
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (error) return fail(error.message());
  return {};
}

base::Result<PixelImage> PngFile::Read(const std::string& path) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return base::Error{"cannot open " + path};
  PngErrors errors;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, OnError, OnWarning);
  if (png == nullptr) return base::Error{"cannot read " + path};
  png_infop info = png_create_info_struct(png);
  PixelImage image;
  png_uint_32 width = 0, height = 0;
  bool ok = info != nullptr && ReadHeader(png, info, file.get(), width, height);
  if (ok && (width == 0 || height == 0 || width > 1u << 15 || height > 1u << 15)) {
    errors.message = "unsupported size";
    ok = false;
  }
  if (ok) {
    image = PixelImage(static_cast<int>(width), static_cast<int>(height));
    std::vector<png_bytep> rows = Rows(image);
    ok = ReadPixels(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return base::Error{"cannot read " + path + (errors.message.empty() ? "" : ": " + errors.message)};
  return image;
}

}  // namespace app
