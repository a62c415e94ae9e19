#pragma once

// Export records are plain value classes: copied into their arrays, destroyed
// through a virtual destructor, fields public.
#define KD_RECORD_VALUE_CLASS(Record)                                                              \
public:                                                                                            \
    Record() = default;                                                                            \
    Record(const Record&) = default;                                                               \
    Record& operator=(const Record&) = default;                                                    \
    virtual ~Record() = default;
