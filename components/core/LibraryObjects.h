#pragma once

#include <QString>

// The library's own start-up and shutdown around a main routine: the global screen object, then
// the application object; gone again in the reverse order. The program, the program-level tests
// and the benchmarks all start this way.
class LibraryObjects {
public:
    explicit LibraryObjects(const QString& executablePath);
    ~LibraryObjects();
    LibraryObjects(const LibraryObjects&) = delete;
    LibraryObjects& operator=(const LibraryObjects&) = delete;
};
