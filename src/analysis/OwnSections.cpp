/*
 * Writes ten record arrays as text sections. Each section is a header that names the columns,
 * followed by one fixed-width line per record. Every Serialize hands WriteOwnSection three things:
 * its header, what to do after a failed line, and a lambda that formats one record with fprintf.
 * The sections share no state, and the caller decides the order in which they reach the file.
 * MATEX, BEAMEX and the three ZGEO sections print the record's position instead of a stored
 * number. BEAMEX and the ZGEO sections also stop at their first failed line.
 */
#include "analysis/OwnRecords.h"

#include <vector>

namespace {

// Chosen per section. nextRecord goes on after a line whose fprintf returned a negative value.
// endSection returns at once and leaves the section cut short.
enum class AfterFailedLine { nextRecord, endSection };

// Shared by the ten own sections: nothing for an empty array; a header that
// fails to write ends the section; a failed record line ends it only where the
// section asks for that. writeLine gets the record and its number (index + 1)
// and returns fprintf's result.
template <typename Record, typename WriteLine>
void WriteOwnSection(FILE* file, const char* header, const std::vector<Record>& records,
                     AfterFailedLine afterFailedLine, WriteLine writeLine) {
    if (records.empty()) {
        return;
    }
    if (std::fprintf(file, "%s", header) < 0) {
        return;
    }
    // Counts every record, failed ones included. So under nextRecord, if the third line fails, the
    // fourth is still numbered 4.
    int number = 0;
    for (const Record& record : records) {
        // writeLine always runs before the policy is checked. WriteOwnSection returns nothing, so
        // the caller cannot tell a complete section from a cut one.
        if (writeLine(record, ++number) < 0 && afterFailedLine == AfterFailedLine::endSection) {
            return;
        }
    }
}

} // namespace

void KdMatExArray::Serialize(FILE* file) const {
    WriteOwnSection(
        file,
        "\n\n@MATEX   Nr     E-Modul2     G-Modul2        Alfa2         Nue1         Nue2"
        "        Angle         Gam",
        Records(), AfterFailedLine::nextRecord, [file](const KdMatEx& r, int number) {
            // The Nr column is the 1-based position, not a stored field. The seven %12.6f values
            // line up under the header's column names.
            return std::fprintf(
                file, "\nMATEX %5d %12.6f %12.6f %12.6f %12.6f %12.6f %12.6f %12.6f", number,
                r.EModul2, r.GModul2, r.Alfa2, r.Nue1, r.Nue2, r.Angle, r.Gam);
        });
}

void KdMatStArray::Serialize(FILE* file) const {
    WriteOwnSection(file, "\n\n@MATST  MNr   Norm", Records(), AfterFailedLine::nextRecord,
                    [file](const KdMatSt& r, int) {
                        // MATST and MATHO print the stored MNr, so the position number passed in
                        // is ignored.
                        return std::fprintf(file, "\nMATST %5d %5d", r.MNr, r.Norm);
                    });
}

void KdMatHoArray::Serialize(FILE* file) const {
    WriteOwnSection(file, "\n\n@MATHO  MNr   Norm", Records(), AfterFailedLine::nextRecord,
                    [file](const KdMatHo& r, int) {
                        return std::fprintf(file, "\nMATHO %5d %5d", r.MNr, r.Norm);
                    });
}

void KDBeamExArray::Serialize(FILE* file) const {
    WriteOwnSection(file, "\n\n@BEAMEX   QNr   Ctr   Num      Fak BauEl PolNr", Records(),
                    AfterFailedLine::endSection, [file](const KDBeamEx& r, int number) {
                        // The position goes into the third (Num) column, after the stored QNr and
                        // Ctr.
                        return std::fprintf(file, "\nBEAMEX  %5d %5d %5d %8.2f %5d %5d", r.QNr,
                                            r.Ctr, number, r.Fak, r.BauEl, r.PolNr);
                    });
}

void KdBeddingregionArray::Serialize(FILE* file) const {
    WriteOwnSection(file, "\n\n@BEDDINGREGION Slab   Num         Bedd PolNr  Ctrl", Records(),
                    AfterFailedLine::nextRecord, [file](const KdBeddingregion& r, int) {
                        // Region sections print their stored Num rather than the position, and a
                        // failed line is skipped.
                        return std::fprintf(file, "\nBEDDINGREGION %5d %5d %12.6f %5d %5d", r.Slab,
                                            r.Num, r.Bedd, r.PolNr, r.Ctrl);
                    });
}

void KdReinregionRotateArray::Serialize(FILE* file) const {
    WriteOwnSection(file, "\n\n@REINREGROTATE Slab   Num  Ctrl   Pos        Angle PolNr", Records(),
                    AfterFailedLine::nextRecord, [file](const KdReinregionRotate& r, int) {
                        return std::fprintf(file, "\nREINREGROTATE %5d %5d %5d %5d %12.6f %5d",
                                            r.Slab, r.Num, r.Ctrl, r.Pos, r.Angle, r.PolNr);
                    });
}

void KdParapetArray::Serialize(FILE* file) const {
    // Adjacent literals join into one header line, so the column names must stay in step with the
    // format below.
    WriteOwnSection(file,
                    "\n\n@PARAPETWALL Slab   Num PolNr          Fac MatNr           D0           "
                    "D1           Bu"
                    "           Bo           Bm          dso          dsu    Ctrl   bSup  Name",
                    Records(), AfterFailedLine::nextRecord, [file](const KdParapet& r, int) {
                        // Name goes through %s in single quotes, so it ends at its first zero
                        // byte.
                        return std::fprintf(
                            file,
                            "\nPARAPETWALL %5d %5d %5d %12.6f %5d %12.6f %12.6f %12.6f %12.6f "
                            "%12.6f %12.6f %12.6f %5d %5d  '%s'",
                            r.Slab, r.Num, r.PolNr, r.Fac, r.MatNr, r.D0, r.D1, r.Bu, r.Bo, r.Bm,
                            r.dso, r.dsu, r.Ctrl, r.bSup, r.Name.c_str());
                    });
}

void KDZGeoPointArray::Serialize(FILE* file) const {
    WriteOwnSection(file, "\n\n@ZGEO_POINT    Nr  Slab    Kn", Records(),
                    AfterFailedLine::endSection, [file](const KDZGeoPoint& r, int number) {
                        // The three ZGEO sections share one layout: position, slab, then a node or
                        // polygon number.
                        return std::fprintf(file, "\nZGEO_POINT  %5d %5d %5d", number, r.Slab,
                                            r.Kn);
                    });
}

void KDZGeoLineArray::Serialize(FILE* file) const {
    WriteOwnSection(file, "\n\n@ZGEO_LINE    Nr  Slab    PolNr", Records(),
                    AfterFailedLine::endSection, [file](const KDZGeoLine& r, int number) {
                        // Same layout as ZGEO_POINT, with the polygon number as the last column.
                        return std::fprintf(file, "\nZGEO_LINE  %5d %5d %5d", number, r.Slab,
                                            r.PolNr);
                    });
}

void KDZGeoContArray::Serialize(FILE* file) const {
    WriteOwnSection(file, "\n\n@ZGEO_CONT    Nr  Slab    PolNr", Records(),
                    AfterFailedLine::endSection, [file](const KDZGeoCont& r, int number) {
                        // Same layout as ZGEO_LINE, under its own keyword.
                        return std::fprintf(file, "\nZGEO_CONT  %5d %5d %5d", number, r.Slab,
                                            r.PolNr);
                    });
}
