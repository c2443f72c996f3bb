/*
 * Turns JSON arrays of rows into ordered maps, with one shared loader for four tables and a
 * simpler one for the music table. Each row table is described by a TableFormat; loadTable reads
 * the file, has firstBadMember check a row against that format, and converts it only when it is
 * whole. The caller's map is added to and not cleared, so rows already in it win over rows of the
 * same key from the file.
 */
#include "shell/TableReader.h"

#include <vector>

#include <rapidjson/document.h>

#include "shell/Tools.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// --- table formats ---

// How a table stores its attributes: Int takes JSON integers (within int), Number any JSON
// number (stored as float), Text a JSON string or integer (stored as text).
enum class Kind { Int, Number, Text };

// The phrase completes "is missing or not ..." in the log line of a skipped row. The return after
// the switch covers a value outside the enum.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Int: return "an integer";
        case Kind::Number: return "a number";
        case Kind::Text: return "a string or an integer";
    }
    return "";
}

// IsInt holds only for integers that fit 32 bits: 2147483648 fails, and so does 1.0, which the
// parser keeps as a double. Such a value makes its row fail under Int and under Text.
bool hasKind(const rapidjson::Value& v, Kind kind) {
    switch (kind) {
        case Kind::Int: return v.IsInt();
        case Kind::Number: return v.IsNumber();
        case Kind::Text: return v.IsString() || v.IsInt();
    }
    return false;
}

// One kind covers all attributes of a table, required and optional alike; the key member is
// outside it and must be a string in each table.
struct TableFormat {
    const char* keyMember;
    std::vector<const char*> attributes;  // every row must carry these
    std::vector<const char*> optional;    // stored when present
    Kind kind;
};

const TableFormat kMonsterFormat = {
    "Monster",
    {"Gold_min", "Gold_max", "speed", "can_attack_dis", "hurt", "hurt_add", "blood", "blood_add", "skill1",
     "skill2", "hitback", "bulletspeed", "scale", "hpheight"},
    // Newer monster files carry a third skill multiplier of their own.
    {"skill3"},
    Kind::Int,
};

const TableFormat kHeroFormat = {
    "role",
    {"base_hp", "hp_add", "base_damage", "damage_add", "min_damage_percent", "max_damage_percent", "max_angry",
     "angry_add", "b_speed", "s_speed", "base_attack", "attack_add", "fight_hp", "fight_attack", "scale",
     "hpheight"},
    {},
    Kind::Number,
};

const TableFormat kLevelFormat = {
    "Chapters",
    {"Lv", "Type", "Rescue_Boss", "Rescue_Animal_Mode", "Rescue_Animal", "Limit_Time", "Stars_Two", "Stars_Three",
     "Debris", "Min_Debris", "Max_Debris", "Diamonds", "Percent", "BaseCoins", "Min_Range", "Max_Range"},
    {},
    Kind::Text,
};

const TableFormat kGunFormat = {
    "lv",
    {"coins", "diamond", "hurt", "bulletnum", "bullettotalnum", "xuanyun", "baoji", "baotou", "bullettime",
     "zhongliang", "bulletcoins", "bulletdiamond", "bulletspeed"},
    {},
    Kind::Int,
};

constexpr const char* kMusicFileMember = "filename";
constexpr const char* kMusicCategoryMember = "where2use";

// The converters run after hasKind has accepted the value, which the getters rely on: GetInt on a
// value that is no int would fail an assertion. GetDouble also takes integers, so a 3 in the hero
// table becomes 3.0.
int toInt(const rapidjson::Value& v) { return v.GetInt(); }
float toFloat(const rapidjson::Value& v) { return static_cast<float>(v.GetDouble()); }
std::string toText(const rapidjson::Value& v) { return TableReader::stringValue(v); }

// Reads and parses a table file. False after the table loaders' log lines when it is missing,
// does not parse or is no array; `quiet` drops those lines (the music table fails silently).
bool readTableDocument(const char* path, rapidjson::Document& doc, bool quiet) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!path || !files->isFileExist(path)) {
        if (!quiet) engine::logError("json file is not find [%s]", path ? path : "");
        return false;
    }
    // Parsing copies the strings into the document, so this local text may go away when the
    // function returns while the document lives on in the caller.
    const std::string text = files->getStringFromFile(path);
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsArray()) {
        if (!quiet) engine::logError("get json data err!");
        return false;
    }
    return true;
}

// The name of the first member of `format` that `row` lacks or holds with another kind;
// null when the row is whole.
const char* firstBadMember(const rapidjson::Value& row, const TableFormat& format, Kind* expected) {
    // FindMember is used because operator[] on an absent member is an assertion failure and not a
    // testable result.
    auto key = row.FindMember(format.keyMember);
    // The key is checked first and apart from the kind: in an integer table a row with a number as
    // its key is bad, since the key is later read with GetString.
    if (key == row.MemberEnd() || !key->value.IsString()) {
        *expected = Kind::Text;
        return format.keyMember;
    }
    *expected = format.kind;
    for (const char* name : format.attributes) {
        auto it = row.FindMember(name);
        if (it == row.MemberEnd() || !hasKind(it->value, format.kind)) return name;
    }
    // An optional member may be absent, but one that is present with the wrong kind spoils the
    // whole row, just as a required one does.
    for (const char* name : format.optional) {
        auto it = row.FindMember(name);
        if (it != row.MemberEnd() && !hasKind(it->value, format.kind)) return name;
    }
    return nullptr;
}

// T and convert have to suit format.kind, for instance int and toInt with Kind::Int, because
// nothing here checks that they agree. A row is taken whole or not at all: a monster row without
// "speed" adds nothing to the table, and the loop goes on with the next row.
template <class T, class Convert>
void loadTable(const char* path, const TableFormat& format, std::map<std::string, std::map<std::string, T>>& table,
               Convert convert) {
    rapidjson::Document doc;
    if (!readTableDocument(path, doc, false)) return;
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        const rapidjson::Value& row = doc[i];
        if (!row.IsObject()) continue;
        Kind expected = format.kind;
        if (const char* bad = firstBadMember(row, format, &expected)) {
            engine::logWarning("%s: row %u skipped: \"%s\" is missing or not %s", path, static_cast<unsigned>(i), bad,
                        expected == Kind::Text && bad == format.keyMember ? "a string" : kindName(expected));
            continue;
        }
        std::map<std::string, T> attributes;
        // row[name] needs no lookup test here, since firstBadMember has already found each
        // required attribute.
        for (const char* name : format.attributes) attributes.emplace(name, convert(row[name]));
        for (const char* name : format.optional) {
            auto it = row.FindMember(name);
            if (it != row.MemberEnd()) attributes.emplace(name, convert(it->value));
        }
        // emplace never overwrites: a repeated key keeps its first row.
        table.emplace(row[format.keyMember].GetString(), std::move(attributes));
    }
}

}  // namespace

void TableReader::loadMonsterTable(const char* path, IntTable& table) { loadTable(path, kMonsterFormat, table, toInt); }

void TableReader::loadHeroTable(const char* path, FloatTable& table) { loadTable(path, kHeroFormat, table, toFloat); }

void TableReader::loadLevelTable(const char* path, TextTable& table) { loadTable(path, kLevelFormat, table, toText); }

void TableReader::loadGunTable(const char* path, IntTable& table) { loadTable(path, kGunFormat, table, toInt); }

// True says that the file was read as an array, not that it gave rows: an empty array, or one
// whose rows were all skipped, returns true as well.
bool TableReader::loadMusicTable(const char* path, MusicTable& table) {
    rapidjson::Document doc;
    if (!readTableDocument(path, doc, true)) return false;
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        const rapidjson::Value& row = doc[i];
        if (!row.IsObject()) continue;
        auto where = row.FindMember(kMusicCategoryMember);
        auto file = row.FindMember(kMusicFileMember);
        if (where == row.MemberEnd() || !where->value.IsString() || file == row.MemberEnd() ||
            !file->value.IsString()) {
            engine::logWarning("%s: row %u skipped: \"filename\" and \"where2use\" must be strings", path,
                        static_cast<unsigned>(i));
            continue;
        }
        // The file name is the key, so a file belongs to one category: listed twice, it keeps the
        // category of its first row.
        table.emplace(file->value.GetString(), where->value.GetString());
    }
    return true;
}

// The length is passed along so that a string holding a zero byte is kept whole. An integer 12
// gives "12", while 1.5, true or null give an empty string.
std::string TableReader::stringValue(const rapidjson::Value& value) {
    if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
    if (value.IsInt()) return Tools::stringWithFormat("%d", value.GetInt());
    return std::string();
}
