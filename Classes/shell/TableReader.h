#pragma once

#include <map>
#include <string>

#include <rapidjson/fwd.h>

// Reads the configuration tables under "data/" for GameWorld, whose loaders call it. Each file
// is one JSON array whose object elements are rows; other elements are skipped silently. A row
// names its key in one member and its attributes in others; rows go into an ordered map by key,
// and a key that comes twice keeps its first row. Classes/TABLE_FORMAT.md lists the members of
// each table.
//
// The row tables log "json file is not find [%s]" for a missing file and "get json data err!"
// for one that does not parse or is no array, and then leave the table as it was. A row whose
// key or one of whose attributes is missing or of another kind is skipped with a log line naming
// the file, the row and the member. The music table fails silently.
class TableReader {
public:
    // Row key -> attribute name -> value; keys in ascending byte order.
    using IntTable = std::map<std::string, std::map<std::string, int>>;
    using FloatTable = std::map<std::string, std::map<std::string, float>>;
    using TextTable = std::map<std::string, std::map<std::string, std::string>>;
    // File name -> category.
    using MusicTable = std::map<std::string, std::string>;

    // Monster name ("Monster") -> integer attributes, "skill3" when the row has one.
    static void loadMonsterTable(const char* path, IntTable& table);
    // Vehicle key ("role") -> numbers, stored as float.
    static void loadHeroTable(const char* path, FloatTable& table);
    // Level key ("Chapters") -> texts: a string as it is, an integer as its decimal text.
    static void loadLevelTable(const char* path, TextTable& table);
    // Gun level key ("lv") -> integers; the gun model's table (Dormant: no running path
    // reaches it).
    static void loadGunTable(const char* path, IntTable& table);
    // "filename" -> "where2use" of each row that holds both as strings (others are skipped with
    // a log line). False, without a log line and with `table` as it was, when the file is
    // missing, does not parse or is no array.
    static bool loadMusicTable(const char* path, MusicTable& table);

    // The value's string if it is a JSON string, else its integer as "%d" ("" for other kinds).
    static std::string stringValue(const rapidjson::Value& value);
};
