// Folder listings on this platform: open a folder, read its entries one by one, close it.
#include "platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

struct directory_listing {
  DIR* dir = nullptr;
};

namespace {

folder_id id_of(const struct stat& st) {
  folder_id id;
  id.device = static_cast<unsigned long long>(st.st_dev);
  id.node = static_cast<unsigned long long>(st.st_ino);
  return id;
}

} // namespace

directory_listing* open_directory(const char* path) {
  if (!path) return nullptr;
  DIR* dir = opendir(path);
  if (!dir) return nullptr;
  directory_listing* listing = new directory_listing;
  listing->dir = dir;
  return listing;
}

bool read_directory(directory_listing* listing, directory_entry* entry) {
  if (!listing || !entry) return false;
  while (const dirent* d = readdir(listing->dir)) {
    const size_t length = std::strlen(d->d_name);
    if (length >= sizeof entry->name) continue;
    std::memcpy(entry->name, d->d_name, length + 1);

    // stat through links, so a link to a folder is a folder and a broken link is neither.
    struct stat st;
    if (fstatat(dirfd(listing->dir), d->d_name, &st, 0) != 0) {
      entry->kind = entry_kind::other;
      entry->id = folder_id();
    } else if (S_ISDIR(st.st_mode)) {
      entry->kind = entry_kind::folder;
      entry->id = id_of(st);
    } else {
      entry->kind = S_ISREG(st.st_mode) ? entry_kind::file : entry_kind::other;
      entry->id = folder_id();
    }
    return true;
  }
  return false;
}

void close_directory(directory_listing* listing) {
  if (!listing) return;
  closedir(listing->dir);
  delete listing;
}

bool identify_folder(const char* path, folder_id* id) {
  struct stat st;
  if (!path || !id || stat(path, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  *id = id_of(st);
  return true;
}
