// Small text files beside the game: read only when plain and only so far, replaced whole so that a
// kill at any moment leaves the old text or the new one, and nothing else behind.
#include <dirent.h>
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

// A temporary is its file's name, a dot, six letters or digits and this ending: named so that it
// cannot be taken for anyone else's file.
constexpr char TEMP_END[] = ".being-written";
constexpr size_t TEMP_END_LENGTH = sizeof TEMP_END - 1;
constexpr size_t TEMP_RANDOM = 6;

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

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether `entry` is named as a temporary of the file `base`.
bool NamedAsTemporaryOf(const char* entry, const char* base) {
  size_t length = strlen(base);
  if (strlen(entry) != length + 1 + TEMP_RANDOM + TEMP_END_LENGTH ||
      strncmp(entry, base, length) != 0 || entry[length] != '.')
    return false;
  const char* random = entry + length + 1;
  return std::all_of(random, random + TEMP_RANDOM, IsLetterOrDigit) &&
         strcmp(random + TEMP_RANDOM, TEMP_END) == 0;
}

// A writer holds its temporary locked from the moment it is sure of it until it is renamed or
// removed, so one nobody holds locked is a killed writer's; it is removed while held locked here.
void ClearIfLeftOver(int folder, const char* entry) {
  int fd = openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
    unlinkat(folder, entry, 0);
  close(fd);
}

// The temporaries of `real` that killed writers left beside it.
void ClearLeftovers(const char* real) {
  const char* base = strrchr(real, '/') + 1;
  DIR* folder = opendir(std::string(real, base).c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder))
    if (NamedAsTemporaryOf(entry->d_name, base)) ClearIfLeftOver(dirfd(folder), entry->d_name);
  closedir(folder);
}

// A new temporary beside `real`, held locked. Another game may clear it in the moment before it is
// locked: then it is no longer ours, and another is made. A file system without locks leaves it
// unlocked, and no game clears it.
int MakeLockedTemporary(const char* real, std::string* temp) {
  for (int attempt = 0; attempt < 3; attempt++) {
    *temp = std::string(real) + "." + std::string(TEMP_RANDOM, 'X') + TEMP_END;
    int fd = mkstemps(temp->data(), TEMP_END_LENGTH);
    if (fd < 0) return -1;
    bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    struct stat st;
    if (!taken && fstat(fd, &st) == 0 && st.st_nlink == 1) return fd;
    close(fd);
  }
  return -1;
}

// The new file takes the old one's owner and group; false where this user may not give them.
bool TakeOwner(int fd, const struct stat& old) {
  struct stat now;
  if (fstat(fd, &now) != 0) return false;
  return (now.st_uid == old.st_uid && now.st_gid == old.st_gid) ||
         fchown(fd, old.st_uid, old.st_gid) == 0;
}

// The temporary, given the old file's permission bits (never set-id or sticky bits), is renamed
// over the real one; the folder is synced so that the rename outlives a crash. The temporary stays
// locked until it is renamed or removed.
bool WriteAndRename(const char* name, int fd, const std::string& temp, const char* real,
                    const std::string& text, mode_t mode) {
  bool written = fchmod(fd, mode & 0777) == 0 && WriteAt(fd, text, 0) && fsync(fd) == 0 &&
                 rename(temp.c_str(), real) == 0;
  int error = errno;
  if (!written) unlink(temp.c_str());
  close(fd);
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

int CoreOpenPlainFd(const char* path) {
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);  // a FIFO must not block
  struct stat st;
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd);
    return -1;
  }
  return fd;
}

FILE* CoreOpenPlainFile(const char* path) {
  int fd = CoreOpenPlainFd(path);
  FILE* file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  if (file == nullptr && fd >= 0) close(fd);
  return file;
}

FILE* OpenPlainFile(const char* path) {
  int fd = CoreOpenPlainFd(path);
  BoundedFile* bounded = fd >= 0 ? new (std::nothrow) BoundedFile{fd, PLAIN_FILE_BOUND} : nullptr;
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
  ClearLeftovers(real);
  // A file of several names keeps them all, and one whose owner this user may not give to a new
  // file keeps its owner: like one whose folder takes no new file, it is written in place.
  std::string temp;
  int tempFd = old.st_nlink > 1 ? -1 : MakeLockedTemporary(real, &temp);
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
