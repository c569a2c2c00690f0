// Small text files beside the game: read only when plain and only so far, replaced whole so that a
// kill at any moment leaves the old text or the new one.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {

// A kill never cuts short a write of up to one page at offset 0.
constexpr size_t ONE_PAGE = 4096;

// Another program's lock on a file written in place is waited for this many times 10 ms at most:
// a game must not stall on it.
constexpr int LOCK_TRIES = 100;

// --- Reading ------------------------------------------------------------------------------------

// A plain file's stream that ends after its first PLAIN_FILE_BOUND bytes.
struct BoundedFile {
  int fd;
  size_t left;
};

ssize_t ReadBounded(void* cookie, char* buffer, size_t size) {
  BoundedFile* file = static_cast<BoundedFile*>(cookie);
  ssize_t n = read(file->fd, buffer, std::min(size, file->left));
  if (n > 0) file->left -= static_cast<size_t>(n);
  return n;
}

int CloseBounded(void* cookie) {
  BoundedFile* file = static_cast<BoundedFile*>(cookie);
  int result = close(file->fd);
  delete file;
  return result;
}

// --- Writing ------------------------------------------------------------------------------------

bool NotWritten(const char* name, const char* why, int error) {
  CoreLog("\"%s\" not written: %s%s%s", name, why, error != 0 ? ": " : "",
          error != 0 ? strerror(error) : "");
  return false;
}

// `data` from `from` on, at the same offset in the file.
bool WriteAt(int fd, const std::string& data, size_t from) {
  while (from < data.size()) {
    ssize_t n = pwrite(fd, data.data() + from, data.size() - from, static_cast<off_t>(from));
    if (n <= 0) return false;
    from += static_cast<size_t>(n);
  }
  return true;
}

// The new file takes the old one's owner and group; false where this user may not give them.
bool TakeOwner(int fd, const struct stat& old) {
  struct stat now;
  if (fstat(fd, &now) != 0) return false;
  return (now.st_uid == old.st_uid && now.st_gid == old.st_gid) ||
         fchown(fd, old.st_uid, old.st_gid) == 0;
}

// The temporary, given the old file's permission bits (never set-id or sticky bits), is renamed
// The temporary, given the old file's permission bits (never set-id or sticky bits), is renamed
// over the real one; the folder is synced so that the rename outlives a crash.
bool WriteAndRename(const char* name, int fd, const std::string& temp, const char* real,
                    const std::string& text, mode_t mode) {
  bool written = fchmod(fd, mode & 0777) == 0 && WriteAt(fd, text, 0) && fsync(fd) == 0 &&
                 rename(temp.c_str(), real) == 0;
  int error = errno;
  close(fd);
  if (!written) unlink(temp.c_str());
  if (!written) return NotWritten(name, "writing failed", error);
  int folder = open(std::string(real, strrchr(real, '/') + 1).c_str(), O_RDONLY | O_CLOEXEC);
  if (folder >= 0) fsync(folder);
  if (folder >= 0) close(folder);
  return true;
}

bool LockWithinASecond(int fd) {
  for (int tries = 0; tries < LOCK_TRIES; tries++) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) return false;
    timespec pause{0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
  return false;
}

// Over the file itself, locked against another game doing the same: first room for a longer text
// (still read as the old one), then the new text padded with spaces to the whole length in one
// write (read as the new one), and only then the spaces cut away.
bool WriteInPlace(const char* name, int fd, const std::string& text) {
  struct stat now;
  if (!LockWithinASecond(fd) || fstat(fd, &now) != 0)
    return NotWritten(name, "cannot lock it", errno);
  size_t oldSize = static_cast<size_t>(now.st_size);
  std::string padded = text + std::string(oldSize > text.size() ? oldSize - text.size() : 0, ' ');
  if (padded.size() > ONE_PAGE) return NotWritten(name, "too large to rewrite in place", 0);
  bool written = WriteAt(fd, std::string(padded.size(), ' '), oldSize) && WriteAt(fd, padded, 0) &&
                 fsync(fd) == 0 && ftruncate(fd, static_cast<off_t>(text.size())) == 0;
  return written || NotWritten(name, "writing failed", errno);
}

}  // namespace

FILE* OpenPlainFile(const char* path) {
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);  // a FIFO must not block
  struct stat st;
  BoundedFile* bounded = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
                             ? new (std::nothrow) BoundedFile{fd, PLAIN_FILE_BOUND}
                             : nullptr;
  FILE* file = bounded != nullptr
                   ? fopencookie(bounded, "r", {ReadBounded, nullptr, nullptr, CloseBounded})
                   : nullptr;
  if (file == nullptr) delete bounded;
  if (file == nullptr && fd >= 0) close(fd);
  return file;
}

bool ReplaceFileText(const char* name, const char* text) {
  struct stat old;
  bool exists = stat(name, &old) == 0;
  if (!exists && errno != ENOENT) return NotWritten(name, "cannot look at it", errno);
  if (exists && !S_ISREG(old.st_mode)) return NotWritten(name, "not a plain file", 0);
  if (exists && (old.st_mode & 0222) == 0) return NotWritten(name, "nobody may write it", 0);
  // Opened for reading too: text that cannot be read is not known, so never overwritten. A missing
  // file is made (where a link leads, too), empty: read as no text, as no file is.
  int fd = open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return NotWritten(name, "cannot open it to read and write", errno);
  char real[PATH_MAX];
  if (fstat(fd, &old) != 0 || realpath(name, real) == nullptr) {
    close(fd);
    return NotWritten(name, "cannot find where it is", errno);
  }
  // A file of several names keeps them all, and one whose owner this user may not give to a new
  // file keeps its owner: like one whose folder takes no new file, it is written in place.
  std::string temp = std::string(real) + ".XXXXXX";
  int tempFd = old.st_nlink > 1 ? -1 : mkstemp(temp.data());
  if (tempFd >= 0 && !TakeOwner(tempFd, old)) {
    unlink(temp.c_str());
    close(tempFd);
    tempFd = -1;
  }
  bool written = tempFd >= 0 ? WriteAndRename(name, tempFd, temp, real, text, old.st_mode)
                             : WriteInPlace(name, fd, text);
  close(fd);
  return written;
}
