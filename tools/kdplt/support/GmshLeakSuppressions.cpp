// Debian's Gmsh 4.8 loses a few bytes inside its quadrilateral recombination. The sanitizer
// builds check our own code for leaks, not Gmsh's, so LeakSanitizer is told to pass over
// allocations made from within the Gmsh library. Linked into the executables that mesh.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgmsh.so\n";
}
#endif
