// Under the sanitizers only: libraries are never unloaded, so the leak reports of the GL driver,
// LLVM and the X libraries (which free little at exit) name their module and the suppressions
// in lsan.supp can match them. Unloading is an optimisation the test does not need.

#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) {
    return 0;
}
#endif
