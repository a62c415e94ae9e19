/*
 * Tests how record arrays behave in Serialize(FILE*) when one write to the stream fails.
 * FailingStream wraps a callback through fopencookie, unbuffered so every write the serializer
 * makes reaches the callback and is counted; the failing write is dropped and all others are kept
 * as text. The expectations show that a failed header write ends the whole section, that material
 * sections skip a failed record line and go on, and that ZGEO and BEAMEX sections stop at the
 * first failed line.
 */
#include "analysis/OwnRecords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// An unbuffered stream whose n-th write fails; what the other writes carry is kept.
class FailingStream {
public:
    explicit FailingStream(int failingWrite) : m_failingWrite(failingWrite) {
        cookie_io_functions_t functions{};
        functions.write = [](void* cookie, const char* data, size_t size) -> ssize_t {
            auto* self = static_cast<FailingStream*>(cookie);
            // Writes are counted from 1, so a failingWrite of 0 or below never fails.
            if (++self->m_writes == self->m_failingWrite) {
                return 0;
            }
            self->m_text.append(data, size);
            return static_cast<ssize_t>(size);
        };
        m_file = fopencookie(this, "w", functions);
        // Buffering is switched off before any output, since a buffered stream would merge several
        // lines into one write.
        setvbuf(m_file, nullptr, _IONBF, 0);
    }
    ~FailingStream() { std::fclose(m_file); }
    FailingStream(const FailingStream&) = delete;
    FailingStream& operator=(const FailingStream&) = delete;

    FILE* File() const { return m_file; }
    const std::string& Text() const { return m_text; }

private:
    int m_failingWrite;
    int m_writes = 0;
    std::string m_text;
    FILE* m_file;
};

template <typename Array> std::string WrittenWithFailingWrite(int failingWrite, int records) {
    Array array;
    for (int i = 0; i < records; ++i) {
        typename Array::RecordType record;
        // MNr runs 1 to records, so the surviving lines show which record was dropped.
        record.MNr = i + 1;
        array.Add(record);
    }
    FailingStream stream(failingWrite);
    array.Serialize(stream.File());
    return stream.Text();
}

template <typename Array> std::string ZGeoWithFailingWrite(int failingWrite, int records) {
    Array array;
    for (int i = 0; i < records; ++i) {
        array.Add(typename Array::RecordType{});
    }
    FailingStream stream(failingWrite);
    array.Serialize(stream.File());
    return stream.Text();
}

TEST(OwnSectionFailures, FailedHeaderEndsTheSection) {
    EXPECT_EQ(WrittenWithFailingWrite<KdMatStArray>(1, 3), "");
    EXPECT_EQ(ZGeoWithFailingWrite<KDZGeoPointArray>(1, 3), "");
}

TEST(OwnSectionFailures, MostSectionsGoOnAfterAFailedLine) {
    // Write 1 is the header and write 3 the second record, so MATST 2 is missing while 1 and 3
    // remain; for MATHO, write 2 drops the first record and keeps the second.
    EXPECT_EQ(WrittenWithFailingWrite<KdMatStArray>(3, 3),
              "\n\n@MATST  MNr   Norm\nMATST     1     0\nMATST     3     0");
    EXPECT_EQ(WrittenWithFailingWrite<KdMatHoArray>(2, 2),
              "\n\n@MATHO  MNr   Norm\nMATHO     2     0");
}

TEST(OwnSectionFailures, BeamAndConstraintSectionsEndAtAFailedLine) {
    // Write 3 is the second record line, so only the first record is kept and the third is never
    // written; with write 2 failing, the CONT and POINT sections end right after their headers.
    EXPECT_EQ(ZGeoWithFailingWrite<KDZGeoLineArray>(3, 3),
              "\n\n@ZGEO_LINE    Nr  Slab    PolNr\nZGEO_LINE      1     0     0");
    EXPECT_EQ(ZGeoWithFailingWrite<KDZGeoContArray>(2, 3), "\n\n@ZGEO_CONT    Nr  Slab    PolNr");
    EXPECT_EQ(ZGeoWithFailingWrite<KDZGeoPointArray>(2, 2), "\n\n@ZGEO_POINT    Nr  Slab    Kn");
    EXPECT_EQ(ZGeoWithFailingWrite<KDBeamExArray>(2, 2),
              "\n\n@BEAMEX   QNr   Ctr   Num      Fak BauEl PolNr");
}

} // namespace
