#pragma once

// The program's revision: the update check compares the newest release's with it, and the user-agent
// text carries it after the letter r.
constexpr int applicationRevision = 106;
