#pragma once

#include <cstdint>
#include <string>

namespace tolv {

// The names of the files loads and saves write before they are whole. Each carries the id of the
// process writing it, so that what a killed one left is told from what a running one writes:
// - a temporary XML part: "_kziapp_kzi_tmp_<pid>_<n>.kzi" in the temporary folder (uniquePartFilePath);
// - its pixel part beside it: the same with ".kzibin" (pixelPartPath);
// - the file a writer fills before it replaces its target: "<target>.part<pid>" (writerPartPath), so a
//   pixel part being written is "_kziapp_kzi_tmp_<pid>_<n>.kzibin.part<pid>" and a picture being saved
//   "<document>.part<pid>";
// - the container a save writes beside its document: "<document>.saving<pid>_<n>" (besidePath).
// The sweeps below read the same names.

// A path in folder for one procedure's XML part file; no other call of this process gets the same one,
// and the process id keeps other processes apart.
std::u16string uniquePartFilePath(const std::u16string& folder);
// The pixel part of the XML part at xmlPartPath.
std::u16string pixelPartPath(const std::u16string& xmlPartPath);
// The file a writer of path fills first and renames over path once it is complete.
std::u16string writerPartPath(const std::u16string& path);
// A name beside path for a file that is written completely before it replaces path.
std::u16string besidePath(const std::u16string& path);
// Removes what saves of path killed before their end left beside it: regular files named as
// besidePath or writerPartPath name them whose process no longer runs. Those of this process and of a
// process still running may be written to right now, and any other name is not ours: they stay. The
// number removed.
int32_t removeKilledSaveLeftovers(const std::u16string& path);
// Removes the part files that loads and saves killed before their end left in folder and in its
// subfolders one level down: regular files named as uniquePartFilePath or pixelPartPath name them, or
// as writerPartPath names the file written for either, whose process no longer runs. A subfolder they
// were taken from goes too once it is empty. Those of a running process and any other name stay. The
// number of files removed.
int32_t removeKilledPartFiles(const std::u16string& folder);

} // namespace tolv
