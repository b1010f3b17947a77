// Compiles nothing: the precompiled headers of cmake/Vestramil.cmake are made in its target.
