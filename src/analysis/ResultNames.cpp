/*
 * Derives a slab's results and errors file names from the drawing descriptor and the slab name.
 * The drawing's file name is cleaned, and a ".ndw" ending is cut off. It is then joined to the
 * cleaned slab name by "_". A project file gets the host's drawing text and file number in front.
 * Only the base before that prefix is capped at kResultBaseLimit, so the final names can be
 * longer.
 */
#include "analysis/ResultNames.h"

#include "labels/GetTextFromID.h"
#include "platform/hostui/MessageNumbers.h"
#include "platform/kta/CKTA_Database.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace femplt {

namespace {

// Each of these characters is replaced by '_' in both the drawing part and the slab part.
constexpr char kUnfitCharacters[] = " \"*/:<>?\\|";
constexpr std::string_view kDrawingExtension = ".ndw";

// Appends text while the base has room; texts end at their first zero byte,
// as the host's do.
void AppendCleaned(std::string& base, const std::string& text) {
    for (const char* c = text.c_str(); *c != '\0' && base.size() < kResultBaseLimit; ++c) {
        base += std::strchr(kUnfitCharacters, *c) != nullptr ? '_' : *c;
    }
}

bool EndsWithDrawingExtension(const std::string& text) {
    // A name that is nothing but ".ndw" keeps it. The comparison lowercases the tail, so ".NDW"
    // matches too.
    if (text.size() <= kDrawingExtension.size()) {
        return false;
    }
    const std::string_view tail(text.data() + text.size() - kDrawingExtension.size(),
                                kDrawingExtension.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tail[i])) != kDrawingExtension[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

ResultNames DeriveResultNames(const CKTA_DatabaseDescriptor* descriptor,
                              const std::string& slabName) {
    const std::string drawingName = descriptor != nullptr ? descriptor->GetName() : std::string();
    std::string fileName = drawingName;
    if (descriptor != nullptr && descriptor->IsFreeFileDescriptor()) {
        // This host names a free drawing by its path; either separator ends the directory.
        const std::size_t separator = drawingName.find_last_of("\\/");
        if (separator != std::string::npos) {
            fileName = drawingName.substr(separator + 1);
        }
    }

    std::string base;
    AppendCleaned(base, fileName);
    // Tested on the cleaned and possibly capped base. A drawing name cut at the limit no longer
    // ends in ".ndw" and keeps whatever remains.
    if (EndsWithDrawingExtension(base)) {
        base.resize(base.size() - kDrawingExtension.size());
    }
    // Once the drawing name has filled the limit, the '_' is dropped, and AppendCleaned adds
    // nothing of the slab name either.
    if (base.size() < kResultBaseLimit) {
        base += '_';
    }
    AppendCleaned(base, slabName);

    if (descriptor != nullptr && descriptor->IsFileDescriptor()) {
        std::string prefix =
            GetTextFromID(kDrawingFileText, false, 0) + std::to_string(descriptor->GetFileNumber());
        // With an empty drawing name the base already starts with '_'. For file number 7 and slab
        // "A" the result is the text, "7", then "_A".
        if (!drawingName.empty()) {
            prefix += '_';
        }
        base = prefix + base;
    }
    return {base + ".asf", base + ".aer"};
}

} // namespace femplt
