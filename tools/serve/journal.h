// Where the panel's journal lives: the file that keeps the data set through
// a crash or a clean stop with changes not saved, and those an earlier run
// left. The panel's gate (tools/serve/panel_gate.h) keeps and offers it.
#pragma once

#include <filesystem>
#include <string>

namespace ddhost {

// The journal of a module file: in $XDG_STATE_HOME/ddhost/ (else
// ~/.local/state/ddhost/), one file per module file (named by its path).
// Empty when neither folder is known.
std::filesystem::path journalFor(const std::filesystem::path& moduleFile);

// Where the journal of an earlier run waits to be restored or discarded.
std::filesystem::path leftFor(const std::filesystem::path& journal);

// Where a clean stop keeps the journal of a data set with unsaved changes.
std::filesystem::path unsavedFor(const std::filesystem::path& journal);

// The time a file was last written, as UTC text (ISO 8601); empty when it
// cannot be told.
std::string writtenAt(const std::filesystem::path& file);

}  // namespace ddhost
