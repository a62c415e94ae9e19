// A drawing file from bytes: opened read-only and every object in it loaded. Anything but
// a sound drawing is refused with CKTA_AppException; the file is never changed.
#include "FuzzTarget.h"

#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/Drawing.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void LoadEverything(const std::string& path) {
    femplt::kta::Drawing drawing(path, femplt::kta::Drawing::OpenMode::existing);
    std::vector<std::int64_t> ids;
    auto query = drawing.Prepare("SELECT id FROM objects ORDER BY id");
    while (query.Step()) {
        ids.push_back(query.Int(0));
    }
    for (const std::int64_t id : ids) {
        if (const auto object = drawing.Load(id)) {
            object->GetGeometry(); // big geometry is read only when asked for
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz-drawing-" + std::to_string(getpid())))
            .string();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    try {
        LoadEverything(path);
    } catch (const CKTA_AppException&) {
    }
    if (ReadBack(path) != bytes) {
        std::abort(); // a read-only open changed the file
    }
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    std::filesystem::remove(path);
    return 0;
}
