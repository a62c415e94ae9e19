// Debian's Gmsh 4.8 loses a few bytes inside its quadrilateral recombination. The sanitizer
// builds check our own code for leaks, not Gmsh's, so LeakSanitizer is told to pass over
// allocations made from within the Gmsh library. Linked into the executables that mesh.
// GCC says so by a macro, clang by __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FEMPLT_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(FEMPLT_ADDRESS_SANITIZER)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgmsh.so\n";
}
#endif
