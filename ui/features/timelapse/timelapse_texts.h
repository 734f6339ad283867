#pragma once

// The general-message catalog texts of the timelapse dialogs and the MP4 export.
namespace timelapse_text {
constexpr int start = 11000;
constexpr int end = 11001;
constexpr int frameCount = 11002;
constexpr int timelapse = 11050;
constexpr int gallery = 11052;
constexpr int galleryHint = 11054;
constexpr int askDelete = 11055;
constexpr int merge = 11056;
constexpr int deleteOnlyOne = 11057;
constexpr int mergeSeveral = 11058;
constexpr int videoCreation = 11060;
constexpr int play = 11061;
constexpr int createVideoFile = 11062;
constexpr int videoLength = 11063;
constexpr int openOutputFolder = 11064;
constexpr int systemError = 9706;
// The cloud gallery catalog's "Remove".
constexpr int remove = 9;
} // namespace timelapse_text
