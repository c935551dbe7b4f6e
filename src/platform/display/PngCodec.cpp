#include "platform/display/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/Context.h"

namespace platform::display {

namespace {

// ---- The C side: plain structs and functions whose locals are all trivially
// destructible, since libpng reports errors by longjmp out of them.

struct ReadJob {
  const uint8_t* data;
  size_t size;
  size_t pos;
  uint32_t width;
  uint32_t height;
  uint8_t* rgba;  // malloc'd width * height * 4 bytes; the caller frees it
  png_bytep* rows;  // malloc'd; the caller frees it
};

struct WriteJob {
  uint8_t* out;  // realloc'd; the caller frees it
  size_t size;
  size_t capacity;
};

void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t n) {
  ReadJob* job = static_cast<ReadJob*>(png_get_io_ptr(png));
  if (n > job->size - job->pos) png_error(png, "truncated");
  std::memcpy(out, job->data + job->pos, n);
  job->pos += n;
}

void writeBytes(png_structp png, png_bytep in, png_size_t n) {
  WriteJob* job = static_cast<WriteJob*>(png_get_io_ptr(png));
  if (n > job->capacity - job->size) {
    size_t capacity = job->capacity * 2 + n + 4096;
    uint8_t* grown = static_cast<uint8_t*>(std::realloc(job->out, capacity));
    if (!grown) png_error(png, "out of memory");
    job->out = grown;
    job->capacity = capacity;
  }
  std::memcpy(job->out + job->size, in, n);
  job->size += n;
}
void flushBytes(png_structp) {}

// Colour-management chunks are skipped unread: stored values are the values.
const png_byte IGNORED_CHUNKS[] = {'g', 'A', 'M', 'A', 0, 'c', 'H', 'R', 'M', 0,
                                   's', 'R', 'G', 'B', 0, 'i', 'C', 'C', 'P', 0};

// Decodes job->data into 8-bit RGBA rows; returns 1 on success.
int decodeRgba(ReadJob* job) {
  if (job->size < 8 || png_sig_cmp(job->data, 0, 8) != 0) return 0;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, onError, onWarning);
  if (!png) return 0;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return 0;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 0;
  }
  png_set_read_fn(png, job, readBytes);
  png_set_user_limits(png, PngCodec::MAX_SIDE, PngCodec::MAX_SIDE);
  png_set_chunk_malloc_max(png, 1 << 20);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, IGNORED_CHUNKS, 4);
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
  if (width == 0 || height == 0 || uint64_t(width) * height > uint64_t(PngCodec::MAX_PIXELS))
    png_error(png, "too large");

  png_set_expand(png);
  if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if (depth == 16) png_set_scale_16(png);
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected layout");

  job->rgba = static_cast<uint8_t*>(std::malloc(size_t(width) * height * 4));
  job->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!job->rgba || !job->rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y) job->rows[y] = job->rgba + size_t(y) * width * 4;
  png_read_image(png, job->rows);
  png_read_end(png, nullptr);
  job->width = width;
  job->height = height;
  png_destroy_read_struct(&png, &info, nullptr);
  return 1;
}

// Writes 8-bit RGBA rows as a PNG into job->out; returns 1 on success.
int encodeRgba(WriteJob* job, png_bytep* rows, uint32_t width, uint32_t height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (!png) return 0;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return 0;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return 0;
  }
  png_set_write_fn(png, job, writeBytes, flushBytes);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return 1;
}

// ---- The C++ side.

// Decoded images by content; lives in the platform context.
struct PngCache {
  struct Entry {
    uint32_t crc = 0;
    std::vector<uint8_t> bytes;
    PngCodec::Image image;
  };
  std::vector<Entry> entries;
};

uint32_t crcOf(const uint8_t* bytes, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // crc32 takes 32-bit lengths; feed large inputs in pieces.
  while (size > 0) {
    uInt n = static_cast<uInt>(size < (1u << 30) ? size : (1u << 30));
    crc = crc32(crc, bytes, n);
    bytes += n;
    size -= n;
  }
  return static_cast<uint32_t>(crc);
}

bool decodeUncached(const uint8_t* bytes, size_t size, PngCodec::Image& out) {
  ReadJob job{bytes, size, 0, 0, 0, nullptr, nullptr};
  bool ok = decodeRgba(&job) == 1;
  if (ok) {
    out.width = static_cast<int32_t>(job.width);
    out.height = static_cast<int32_t>(job.height);
    size_t count = size_t(job.width) * job.height;
    out.pixels.resize(count);
    const uint8_t* p = job.rgba;
    for (size_t i = 0; i < count; ++i, p += 4)
      out.pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  std::free(job.rgba);
  std::free(job.rows);
  return ok;
}

}  // namespace

bool PngCodec::decode(const uint8_t* bytes, std::size_t size, Image& out) {
  if (!bytes || size == 0) return false;
  PngCache& cache = Context::state<PngCache>();
  uint32_t crc = crcOf(bytes, size);
  for (size_t i = 0; i < cache.entries.size(); ++i) {
    const PngCache::Entry& e = cache.entries[i];
    if (e.crc == crc && e.bytes.size() == size && std::memcmp(e.bytes.data(), bytes, size) == 0) {
      out = e.image;
      return true;
    }
  }
  Image image;
  if (!decodeUncached(bytes, size, image)) return false;
  out = image;
  cache.entries.push_back({crc, std::vector<uint8_t>(bytes, bytes + size), std::move(image)});
  return true;
}

std::vector<uint8_t> PngCodec::encode(const uint32_t* pixels, int32_t width, int32_t height) {
  if (!pixels || width < 1 || height < 1) return {};
  std::vector<uint8_t> rgba(size_t(width) * height * 4);
  for (size_t i = 0; i < size_t(width) * height; ++i) {
    uint32_t p = pixels[i];
    rgba[i * 4] = uint8_t(p >> 16);
    rgba[i * 4 + 1] = uint8_t(p >> 8);
    rgba[i * 4 + 2] = uint8_t(p);
    rgba[i * 4 + 3] = uint8_t(p >> 24);
  }
  std::vector<png_bytep> rows(height);
  for (int32_t y = 0; y < height; ++y) rows[y] = rgba.data() + size_t(y) * width * 4;
  WriteJob job{nullptr, 0, 0};
  std::vector<uint8_t> result;
  if (encodeRgba(&job, rows.data(), uint32_t(width), uint32_t(height)) == 1) result.assign(job.out, job.out + job.size);
  std::free(job.out);
  return result;
}

}  // namespace platform::display
