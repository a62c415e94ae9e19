#pragma once

// Each fuzz target defines this one entry point. Built with libFuzzer it is driven by the
// fuzzer; otherwise ReplayMain.cpp feeds it the files of the target's corpus, so that the
// corpora run as ordinary tests (and under the sanitizers in CI).
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
