#pragma once
// Where `vantor` reads the game's content (catalogues, localisation, tracks) from, wherever it is
// started: the folder $VANTOR_CONTENT_ROOT names, else a "content" folder beside the executable (a
// copied or installed game), else the source tree's, fixed when the build was configured.
#include <string>

namespace Vantor {

struct ContentSearch {
    std::string overrideRoot; // $VANTOR_CONTENT_ROOT; empty when unset
    std::string executable;   // the running program's path; empty when unknown
    std::string configured;   // the content folder of the source tree the program was built from
};

struct ContentLocation {
    std::string root;  // empty when there is no content folder
    std::string error; // why, when there is none
    explicit operator bool() const { return !root.empty(); }
};

// An override is taken when it is a folder; the other places only when they hold the catalogue
// index, so an unrelated "content" folder is not mistaken for the game's.
ContentLocation FindContent(const ContentSearch& search);
// The search of this process: its environment, its executable and the configured folder.
ContentSearch CurrentContentSearch();

} // namespace Vantor
