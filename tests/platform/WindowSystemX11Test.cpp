/*
 * Checks two static helpers of WindowSystemX11 with tables of cases, without a display. The
 * prefault test builds a four-page mapping, optionally touches one byte of the span, calls the
 * helper and then compares which pages are resident. The reserve test checks the size of the image
 * reserved for a window by its bounds and by its equality for two window sizes, so it holds no
 * fixed expected sizes.
 */
#include "platform/WindowSystemX11.h"

#include <QSize>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A shared mapping as the X server hands out for a backing store: no page is in memory until
// it is touched.
class SharedMapping {
public:
    explicit SharedMapping(std::size_t pages) : m_size{pages * PageSize()}
    {
        m_start = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    }
    ~SharedMapping()
    {
        if (m_start != MAP_FAILED)
            munmap(m_start, m_size);
    }
    // A copy would unmap the same pages a second time.
    SharedMapping(const SharedMapping&) = delete;
    SharedMapping& operator=(const SharedMapping&) = delete;

    static std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }
    bool Valid() const { return m_start != MAP_FAILED; }
    char* At(std::size_t offset) const { return static_cast<char*>(m_start) + offset; }
    std::size_t Size() const { return m_size; }

    std::vector<bool> ResidentPages() const
    {
        // mincore writes one byte per page and only its lowest bit tells residency. Asking does
        // not touch the pages, so the check leaves the result unchanged.
        std::vector<unsigned char> flags(m_size / PageSize());
        mincore(m_start, m_size, flags.data());
        std::vector<bool> resident;
        for (const unsigned char flag : flags)
            resident.push_back((flag & 1) != 0);
        return resident;
    }

private:
    std::size_t m_size;
    void* m_start{MAP_FAILED};
};

// A place in the four-page mapping: a page and a shift in bytes from that page's start.
struct Place {
    int page;
    int shift;
    // The sum is made in signed long so that a negative shift works. With pages of 4096 bytes, {1,
    // -1} is 4095 and {2, 1} is 8193: a span of 4098 bytes that touches pages 0, 1 and 2.
    std::size_t Offset() const { return static_cast<std::size_t>(static_cast<long>(page) * static_cast<long>(SharedMapping::PageSize()) + shift); }
};

struct PrefaultCase {
    std::string name;
    Place from;
    Place to;
    // Touched before, as a segment painted before is.
    bool lastPageTouched;
    // The expected return value: false both for memory already touched and for an empty span.
    bool faultsIn;
    std::vector<bool> residentAfter;
};

void PrintTo(const PrefaultCase& row, std::ostream* out) { *out << row.name; }

class PrefaultFreshMemoryTest : public testing::TestWithParam<PrefaultCase> {};

TEST_P(PrefaultFreshMemoryTest, FaultsInExactlyThePagesOfFreshMemory)
{
    const PrefaultCase& row = GetParam();
    SharedMapping mapping(4);
    ASSERT_TRUE(mapping.Valid());
    const std::size_t offset = row.from.Offset();
    const std::size_t size = row.to.Offset() - offset;
    // Needs a span that is not empty. For {0, 0} to {2, 0} the last byte lies in page 1, so page 1
    // alone is resident afterwards if the helper leaves the memory alone.
    if (row.lastPageTouched)
        *mapping.At(offset + size - 1) = 1;

    EXPECT_EQ(WindowSystemX11::PrefaultFreshMemory(mapping.At(offset), size), row.faultsIn);
    EXPECT_EQ(mapping.ResidentPages(), row.residentAfter);
}

INSTANTIATE_TEST_SUITE_P(, PrefaultFreshMemoryTest,
                         testing::Values(PrefaultCase{"WholeFreshMapping", {0, 0}, {4, 0}, false, true, {true, true, true, true}},
                                         PrefaultCase{"UnalignedSpanCoversEveryPageItTouches", {1, -1}, {2, 1}, false, true, {true, true, true, false}},
                                         PrefaultCase{"MemoryPaintedBeforeIsLeftAlone", {0, 0}, {2, 0}, true, false, {false, true, false, false}},
                                         PrefaultCase{"NothingToFaultIn", {0, 0}, {0, 0}, false, false, {false, false, false, false}}),
                         [](const testing::TestParamInfo<PrefaultCase>& row) { return row.param.name; });

struct ReserveCase {
    std::string name;
    QSize window;
    // Another window size that must ask for the very same image.
    QSize sameBand;
};

void PrintTo(const ReserveCase& row, std::ostream* out) { *out << row.name; }

class ReservedImageSizeTest : public testing::TestWithParam<ReserveCase> {};

TEST_P(ReservedImageSizeTest, HoldsAnEighthMoreInWholeBandsAndIsTheSameAcrossTheBand)
{
    const ReserveCase& row = GetParam();
    const QSize reserved = WindowSystemX11::ReservedImageSize(row.window);
    // Widened before multiplying, so the product is not limited to the range of int.
    const qint64 area = qint64{row.window.width()} * row.window.height();
    const qint64 reservedArea = qint64{reserved.width()} * reserved.height();
    // The eighth is an integer division: 688 x 453 is 311664 pixels, plus 38958 makes at least
    // 350622. For a single pixel the eighth is 0.
    EXPECT_GE(reservedArea, area + area / 8);
    EXPECT_GT(reservedArea, 0);
    EXPECT_EQ(reservedArea % WindowSystemX11::ReserveBandPixels, 0);
    // Strictly less, so an area that already fills whole bands must not gain another one.
    EXPECT_LT(reservedArea, area + area / 8 + WindowSystemX11::ReserveBandPixels);
    // Compares width and height, not just the area: an equal area in another shape would still be
    // a different image.
    EXPECT_EQ(WindowSystemX11::ReservedImageSize(row.sameBand), reserved);
}

INSTANTIATE_TEST_SUITE_P(, ReservedImageSizeTest,
                         testing::Values(ReserveCase{"GrownByARow", {688, 453}, {688, 454}},
                                         ReserveCase{"GrownInWidthAndHeight", {688, 453}, {700, 460}},
                                         ReserveCase{"AreaExactlyOnABandAfterTheEighth", {1024, 512}, {1024, 456}},
                                         ReserveCase{"OnePixel", {1, 1}, {40, 40}},
                                         ReserveCase{"WiderThanARowOfTheImage", {3840, 2160}, {3841, 2160}}),
                         [](const testing::TestParamInfo<ReserveCase>& row) { return row.param.name; });

} // namespace
