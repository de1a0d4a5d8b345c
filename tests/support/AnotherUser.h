#pragma once

// Root may read and write a file of mode 000 or 444: a test of what another user meets, run as
// root, calls this and returns. It runs the same test again as another user (a copy of the test
// program in a folder that user may read), and passes only when that run passed. Without setpriv
// the test is skipped, or fails where every tool is required.
void RerunAsAnotherUser();
