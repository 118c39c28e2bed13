// Folder listings on this platform: open a folder, read its entries one by one, close it.
#pragma once

enum class entry_kind { file, folder, other }; // other: devices, pipes, broken links, ...

// Which folder an entry is, links followed: two entries with equal ids are the same folder.
struct folder_id {
  unsigned long long device = 0;
  unsigned long long node = 0;
};

inline bool operator==(const folder_id& a, const folder_id& b) {
  return a.device == b.device && a.node == b.node;
}

constexpr int max_entry_name = 256; // longest entry name plus its terminator

struct directory_entry {
  char name[max_entry_name] = {};
  entry_kind kind = entry_kind::other;
  folder_id id; // meaningful for folders only
};

struct directory_listing; // an open listing; opaque outside directory.cpp

// Opens the folder at path for listing; null when it cannot be read.
directory_listing* open_directory(const char* path);

// Fills entry with the next entry of the listing (".", ".." included, in the platform's
// order) and returns true; false when there are no more. Names too long for entry are skipped.
bool read_directory(directory_listing* listing, directory_entry* entry);

// Ends a listing; null is allowed.
void close_directory(directory_listing* listing);

// Identifies the folder at path; false when path is not a folder that can be reached.
bool identify_folder(const char* path, folder_id* id);
