#include "platform/display/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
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
  png_structp png;
  png_infop info;
  uint32_t width;
  uint32_t height;
  size_t libpngBytes;  // what libpng holds of its own now, against its budget
};

struct WriteJob {
  uint8_t* out;  // realloc'd; the caller frees it
  size_t size;
  size_t capacity;
};

void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

// libpng's own memory comes from here, within PngCodec::LIBPNG_BUDGET; past it
// an allocation fails and so does the decode. Each block carries its size.
constexpr size_t kHeader = alignof(std::max_align_t);

png_voidp budgetMalloc(png_structp png, png_alloc_size_t size) {
  ReadJob* job = static_cast<ReadJob*>(png_get_mem_ptr(png));
  if (size > PngCodec::LIBPNG_BUDGET - job->libpngBytes) return nullptr;
  auto* block = static_cast<uint8_t*>(std::malloc(kHeader + size));
  if (!block) return nullptr;
  std::memcpy(block, &size, sizeof size);
  job->libpngBytes += size;
  return block + kHeader;
}

void budgetFree(png_structp png, png_voidp p) {
  if (!p) return;
  ReadJob* job = static_cast<ReadJob*>(png_get_mem_ptr(png));
  uint8_t* block = static_cast<uint8_t*>(p) - kHeader;
  size_t size;
  std::memcpy(&size, block, sizeof size);
  job->libpngBytes -= size;
  std::free(block);
}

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

// The most bytes one byte of deflate data can expand to.
constexpr uint64_t kMaxInflateRatio = 1032;

// Reads the header and sets up the transformations to 8-bit RGBA; returns 1
// when the image is within the limits. job->png is made here; finishRead
// destroys it whatever happened.
int readHeader(ReadJob* job) {
  if (job->size < 8 || png_sig_cmp(job->data, 0, 8) != 0) return 0;
  job->png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, job, onError, onWarning, job, budgetMalloc,
                                      budgetFree);
  if (!job->png) return 0;
  png_structp png = job->png;
  if (setjmp(png_jmpbuf(png))) return 0;
  job->info = png_create_info_struct(png);
  if (!job->info) return 0;
  png_infop info = job->info;
  png_set_read_fn(png, job, readBytes);
  png_set_user_limits(png, PngCodec::MAX_SIDE, PngCodec::MAX_SIDE);
  png_set_chunk_malloc_max(png, 1 << 20);
  // Every ancillary chunk but the transparency one is skipped unread (its CRC
  // is still checked): text, colour management and the rest change no pixel.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, colour = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colour, nullptr, nullptr, nullptr);
  if (width == 0 || height == 0 || uint64_t(width) * height > uint64_t(PngCodec::MAX_PIXELS)) return 0;
  // An image its bytes cannot hold is refused before its pixels are made.
  if (uint64_t(png_get_rowbytes(png, info)) * height / kMaxInflateRatio > job->size) return 0;

  png_set_expand(png);
  if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if (depth == 16) png_set_scale_16(png);
  if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(width) * 4) return 0;
  job->width = width;
  job->height = height;
  return 1;
}

// Decodes the image into `rows` (job->height of them, 4 * job->width bytes
// each); returns 1 on success.
int readRows(ReadJob* job, png_bytep* rows) {
  if (setjmp(png_jmpbuf(job->png))) return 0;
  png_read_image(job->png, rows);
  png_read_end(job->png, nullptr);
  return 1;
}

void finishRead(ReadJob* job) {
  if (job->png) png_destroy_read_struct(&job->png, job->info ? &job->info : nullptr, nullptr);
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

// Recently decoded images by content, within PngCodec::CACHE_BUDGET bytes
// (pixels and the encoded bytes kept to confirm a match), the least recently
// used dropped first. Lives in the platform context.
struct PngCache {
  struct Entry {
    uint32_t crc = 0;
    std::vector<uint8_t> bytes;
    PngCodec::Image image;
    size_t cost() const { return bytes.size() + image.pixels.size() * sizeof(uint32_t); }
  };
  std::vector<Entry> entries;  // least recently used first
  size_t bytes = 0;

  const PngCodec::Image* find(uint32_t crc, const uint8_t* data, size_t size) {
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      if (e.crc != crc || e.bytes.size() != size || std::memcmp(e.bytes.data(), data, size) != 0) continue;
      std::rotate(entries.begin() + static_cast<std::ptrdiff_t>(i), entries.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  entries.end());
      return &entries.back().image;
    }
    return nullptr;
  }

  void add(Entry entry) {
    if (entry.cost() > PngCodec::CACHE_BUDGET) return;
    bytes += entry.cost();
    entries.push_back(std::move(entry));
    size_t drop = 0;
    while (bytes > PngCodec::CACHE_BUDGET) bytes -= entries[drop++].cost();
    entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(drop));
  }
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
  ReadJob job{bytes, size, 0, nullptr, nullptr, 0, 0, 0};
  bool ok = readHeader(&job) == 1;
  if (ok) {
    // Decoded in place: RGBA bytes into the pixels, then each turned to ARGB.
    out.pixels.assign(size_t(job.width) * job.height, 0);
    std::vector<png_bytep> rows(job.height);
    auto* base = reinterpret_cast<png_bytep>(out.pixels.data());
    for (uint32_t y = 0; y < job.height; ++y) rows[y] = base + size_t(y) * job.width * 4;
    ok = readRows(&job, rows.data()) == 1;
  }
  finishRead(&job);
  if (!ok) {
    out = PngCodec::Image();
    return false;
  }
  out.width = static_cast<int32_t>(job.width);
  out.height = static_cast<int32_t>(job.height);
  for (uint32_t& pixel : out.pixels) {
    uint8_t p[4];
    std::memcpy(p, &pixel, 4);
    pixel = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  return true;
}

}  // namespace

bool PngCodec::decode(const uint8_t* bytes, std::size_t size, Image& out) {
  if (!bytes || size == 0) return false;
  PngCache& cache = Context::state<PngCache>();
  uint32_t crc = crcOf(bytes, size);
  if (const Image* cached = cache.find(crc, bytes, size)) {
    out = *cached;
    return true;
  }
  Image image;
  if (!decodeUncached(bytes, size, image)) return false;
  out = image;
  cache.add({crc, std::vector<uint8_t>(bytes, bytes + size), std::move(image)});
  return true;
}

std::size_t PngCodec::cachedBytes() { return Context::state<PngCache>().bytes; }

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
