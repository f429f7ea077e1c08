// Preloaded into a program, marks the end of its start-up: the first image it puts on the X
// server, which is its first window's first paint. At that moment it writes the process's CPU
// time (all threads, user and system, in nanoseconds) to the file that
// ALIGNDEMO_FIRST_PAINT_RECORD names and, under callgrind, dumps the instructions so far.
//
// Qt's xcb platform puts a window's image through shared memory where the server offers it and
// as a plain image otherwise; both calls are taken here and handed on unchanged.

#include <xcb/xproto.h>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(reason)
#endif

namespace {

void RecordFirstPaint()
{
    static std::atomic_flag recorded;
    if (recorded.test_and_set())
        return;
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    CALLGRIND_DUMP_STATS_AT("first paint");
    const char* path = std::getenv("ALIGNDEMO_FIRST_PAINT_RECORD");
    if (!path)
        return;
    if (FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%lld\n", static_cast<long long>(cpu.tv_sec) * 1'000'000'000 + cpu.tv_nsec);
        std::fclose(file);
    }
}

// The library's own function. The toolkit's platform plugin, which loads the library, was itself
// loaded with local symbols, out of reach of RTLD_NEXT: the library, already loaded, is asked.
template <typename Function>
Function* Original(const char* library, const char* name)
{
    void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    void* function = handle ? dlsym(handle, name) : nullptr;
    if (!function) {
        std::fprintf(stderr, "first paint: %s has no %s\n", library, name);
        std::abort();
    }
    return reinterpret_cast<Function*>(function);
}

} // namespace

extern "C" {

// From the MIT-SHM extension's protocol, whose header the build does not need otherwise.
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc, uint16_t totalWidth,
                                    uint16_t totalHeight, uint16_t srcX, uint16_t srcY, uint16_t srcWidth, uint16_t srcHeight,
                                    int16_t dstX, int16_t dstY, uint8_t depth, uint8_t format, uint8_t sendEvent, uint32_t segment,
                                    uint32_t offset)
{
    RecordFirstPaint();
    static auto* next = Original<decltype(xcb_shm_put_image)>("libxcb-shm.so.0", "xcb_shm_put_image");
    return next(connection, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY, depth, format,
                sendEvent, segment, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* connection, uint8_t format, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                uint16_t width, uint16_t height, int16_t dstX, int16_t dstY, uint8_t leftPad, uint8_t depth,
                                uint32_t dataLength, const uint8_t* data)
{
    RecordFirstPaint();
    static auto* next = Original<decltype(xcb_put_image)>("libxcb.so.1", "xcb_put_image");
    return next(connection, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLength, data);
}

} // extern "C"
