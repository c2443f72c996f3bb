/*
 * Parses a TMX document into plain records: map sizes, tilesets, layers with their GIDs, object
 * groups and tile properties. Both init forms end in the one that takes XML, which empties the
 * info, lets a short-lived reader fill it and empties it again if the reader refuses anything. The
 * reader goes down the tree once, and its order matters: map and tile size come first, because
 * tilesets, layers and objects fall back on them or compute with them. Structural errors end the
 * read, while a bad property, tile id, object number or point is logged and passed over. The GID
 * lookups at the end ignore flip bits.
 */
#include "engine/tilemap/TMXMapInfo.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "engine/tilemap/TMXTileData.h"

namespace engine {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// Highest GID a tile can have once the flip bits are masked off.
constexpr long long kMaxGid = ~kTMXFlipMask;

// Written out by hand so that the answer does not depend on the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "map/level1.tmx" -> "map/"; "level1.tmx" -> "".
std::string folderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Whole-text integer: no trailing garbage, no overflow.
bool parseWholeInt(const char* text, long long* out) {
    if (!text) return false;
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE) return false;
    while (isSpace(*end)) ++end;
    // Anything left after the trailing blanks refuses the text: "12 " gives 12, "12px" fails and
    // leaves the output untouched.
    if (*end) return false;
    *out = v;
    return true;
}

// Whole-text finite number.
bool parseWholeFloat(const char* text, double* out) {
    if (!text) return false;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // strtod also accepts "inf" and "nan" and turns "1e999" into infinity; the finite test refuses
    // all three.
    if (end == text || !std::isfinite(v)) return false;
    while (isSpace(*end)) ++end;
    if (*end) return false;
    *out = v;
    return true;
}

// A null attribute is quoted as '', so messages can be built without testing for it first.
std::string quoted(const char* text) { return std::string("'") + (text ? text : "") + "'"; }

}  // namespace

// Walks one TMX document into a TMXMapInfo. Every refusal logs one line naming the map file
// and what was wrong; the caller then drops the half-filled info.
class TMXMapReader {
public:
    explicit TMXMapReader(TMXMapInfo* info) : m_info(info), m_file(info->m_tmxFile) {}

    bool read(const std::string& xml) {
        XMLDocument doc;
        if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
            return fail("malformed XML (" + std::string(doc.ErrorStr()) + ")");
        }
        const XMLElement* map = doc.RootElement();
        if (!map || std::strcmp(map->Name(), "map") != 0) return fail("the root element is not <map>");
        // The elements live only as long as the document above, so what the info keeps is copied
        // out as strings and numbers during this call.
        return readMap(map);
    }

private:
    // Returns false so that a caller can log and refuse in one return statement; warn logs the
    // same way but lets the read go on.
    bool fail(const std::string& message) {
        log("TMX: %s: %s", m_file.c_str(), message.c_str());
        return false;
    }
    void warn(const std::string& message) { log("TMX: %s: %s", m_file.c_str(), message.c_str()); }

    // An integer attribute in [lo, hi]; `fallback` when absent.
    bool intAttribute(const XMLElement* e, const char* name, long long lo, long long hi,
                      long long fallback, long long* out) {
        const char* text = e->Attribute(name);
        // The fallback is not held to the range, so a caller can pass one outside it to recognise
        // an absent attribute.
        if (!text) {
            *out = fallback;
            return true;
        }
        long long v = 0;
        if (!parseWholeInt(text, &v) || v < lo || v > hi) {
            return fail(std::string("<") + e->Name() + "> " + name + " is " + quoted(text) +
                        ": must be a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi));
        }
        *out = v;
        return true;
    }

    // A finite number attribute; `fallback` when absent.
    bool floatAttribute(const XMLElement* e, const char* name, double fallback, double* out) {
        const char* text = e->Attribute(name);
        if (!text) {
            *out = fallback;
            return true;
        }
        if (!parseWholeFloat(text, out)) {
            return fail(std::string("<") + e->Name() + "> " + name + " is " + quoted(text) +
                        ": must be a number");
        }
        return true;
    }

    bool readMap(const XMLElement* map) {
        const char* orientation = map->Attribute("orientation");
        // A map that names no orientation is taken as orthogonal; an unknown one is refused, since
        // positions would be computed wrongly for it.
        if (!orientation || std::strcmp(orientation, "orthogonal") == 0) {
            m_info->m_orientation = TMXOrientation::Orthogonal;
        } else if (std::strcmp(orientation, "isometric") == 0) {
            m_info->m_orientation = TMXOrientation::Isometric;
        } else {
            return fail("orientation " + quoted(orientation) + " is not supported (orthogonal, isometric)");
        }
        if (map->IntAttribute("infinite", 0) != 0) return fail("infinite maps are not supported");

        const long long maxSide = TMXMapInfo::kMaxMapSideTiles;
        long long width = 0, height = 0, tileWidth = 0, tileHeight = 0;
        // The fallback 0 lies below the least allowed value 1, so a 0 after these calls can only
        // mean that the attribute is absent. A written width="0" has already been refused by the
        // range check.
        if (!intAttribute(map, "width", 1, maxSide, 0, &width) ||
            !intAttribute(map, "height", 1, maxSide, 0, &height) ||
            !intAttribute(map, "tilewidth", 1, INT32_MAX, 0, &tileWidth) ||
            !intAttribute(map, "tileheight", 1, INT32_MAX, 0, &tileHeight)) {
            return false;
        }
        if (width == 0 || height == 0) return fail("<map> needs width and height");
        if (tileWidth == 0 || tileHeight == 0) return fail("<map> needs tilewidth and tileheight");
        m_info->m_mapSize = Size(static_cast<float>(width), static_cast<float>(height));
        m_info->m_tileSize = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
        // Needed by readObject to turn y around, so it must be set before readLayers: 20 rows of
        // 32 points give 640.
        m_mapHeightPoints = static_cast<double>(height) * static_cast<double>(tileHeight);

        readProperties(map, &m_info->m_properties);
        // The start values are neutral: no offset, full opacity, visible. A layer directly under
        // the map thus keeps just its own.
        return readLayers(map, Vec2(), 1.f, true);
    }

    // The layers of the map or of a group layer, in file order; groups pass their offset,
    // opacity and visibility down to the layers inside them.
    bool readLayers(const XMLElement* parent, const Vec2& offset, float opacity, bool visible) {
        for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const char* name = e->Name();
            bool ok = true;
            // Tilesets count only directly under the map element. One found inside a group, like
            // an element of an unknown name, is skipped with no message, because ok stays true.
            if (std::strcmp(name, "tileset") == 0 && parent == parent->GetDocument()->RootElement()) {
                ok = readTileset(e);
            } else if (std::strcmp(name, "layer") == 0) {
                ok = readLayer(e, offset, opacity, visible);
            } else if (std::strcmp(name, "objectgroup") == 0) {
                // Object groups take over the offset alone; a group layer's opacity and visibility
                // do not reach them.
                ok = readObjectGroup(e, offset);
            } else if (std::strcmp(name, "group") == 0) {
                Vec2 groupOffset;
                float groupOpacity = 1.f;
                bool groupVisible = true;
                // Offsets add up, opacities multiply and one hidden group hides all layers below
                // it: a layer of opacity 1 inside two nested groups of 0.5 ends at 0.25. If the
                // group's own attributes are refused, its children are not read.
                ok = readLayerFrame(e, &groupOffset, &groupOpacity, &groupVisible) &&
                     readLayers(e, offset + groupOffset, opacity * groupOpacity, visible && groupVisible);
            }
            if (!ok) return false;
        }
        return true;
    }

    // offsetx / offsety, opacity and visible, shared by layers and group layers.
    bool readLayerFrame(const XMLElement* e, Vec2* offset, float* opacity, bool* visible) {
        // An opacity outside 0 to 1 is clamped, not refused. Products down the group tree
        // therefore stay in that range, which TMXLayer relies on when it converts the value to a
        // byte.
        double ox = 0, oy = 0, alpha = 1;
        long long shown = 1;
        if (!floatAttribute(e, "offsetx", 0, &ox) || !floatAttribute(e, "offsety", 0, &oy) ||
            !floatAttribute(e, "opacity", 1, &alpha) || !intAttribute(e, "visible", 0, 1, 1, &shown)) {
            return false;
        }
        *offset = Vec2(static_cast<float>(ox), static_cast<float>(oy));
        *opacity = clampf(static_cast<float>(alpha), 0.f, 1.f);
        *visible = shown != 0;
        return true;
    }

    // Properties are kept as the text the file holds, whatever their declared type; callers
    // convert when they read (Value::asInt, asFloat, asBool).
    void readProperties(const XMLElement* owner, ValueMap* out) {
        const XMLElement* properties = owner->FirstChildElement("properties");
        if (!properties) return;
        // When a name occurs twice the later property wins, as each assignment overwrites the
        // earlier one.
        for (const XMLElement* p = properties->FirstChildElement("property"); p;
             p = p->NextSiblingElement("property")) {
            const char* name = p->Attribute("name");
            if (!name || !*name) {
                warn(std::string("a property of <") + owner->Name() + "> has no name; ignored");
                continue;
            }
            const char* value = p->Attribute("value");
            // Text with line breaks is stored as the element's content.
            if (!value) value = p->GetText();
            (*out)[name] = Value(std::string(value ? value : ""));
        }
    }

    bool readTileset(const XMLElement* e) {
        TMXTilesetInfo tileset;
        long long firstGid = 0;
        if (!intAttribute(e, "firstgid", 1, kMaxGid, 0, &firstGid)) return false;
        if (firstGid == 0) return fail("<tileset> needs a firstgid");
        // The first GID comes from the map's element even when the rest is in a .tsx file, since
        // each map numbers its tilesets itself.
        tileset.firstGid = static_cast<uint32_t>(firstGid);

        const char* source = e->Attribute("source");
        if (!source) return readTilesetBody(e, folderOf(m_file), &tileset);

        // Tested as the file spells it, before the folder goes in front, so the check covers just
        // the part that the map supplies.
        if (!FileUtils::isSafeRelativePath(source)) {
            return fail("tileset source " + quoted(source) +
                        " refused: it must be a relative path inside the resource root (no '..')");
        }
        // The source counts from the map's folder: "tiles/ground.tsx" in "map/level1.tmx" becomes
        // "map/tiles/ground.tsx".
        const std::string tsxFile = folderOf(m_file) + source;
        FileUtils* files = FileUtils::getInstance();
        if (files->fullPathForFilename(tsxFile).empty()) {
            return fail("tileset file " + quoted(tsxFile.c_str()) + " not found");
        }
        const std::string xml = files->getStringFromFile(tsxFile);
        // This document ends with the method, so nothing in the finished tileset may point into
        // it; names and properties are stored as strings.
        XMLDocument doc;
        if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
            return fail("tileset file " + quoted(tsxFile.c_str()) + ": malformed XML (" + doc.ErrorStr() + ")");
        }
        const XMLElement* root = doc.RootElement();
        if (!root || std::strcmp(root->Name(), "tileset") != 0) {
            return fail("tileset file " + quoted(tsxFile.c_str()) + ": the root element is not <tileset>");
        }
        // Pictures count from the .tsx file's folder, not the map's: with the file in
        // "map/tiles/", "ground.png" is looked up as "map/tiles/ground.png".
        return readTilesetBody(root, folderOf(tsxFile), &tileset);
    }

    // The body shared by embedded tilesets and .tsx files; `folder` is where its picture lies.
    bool readTilesetBody(const XMLElement* e, const std::string& folder, TMXTilesetInfo* tileset) {
        const char* name = e->Attribute("name");
        tileset->name = name ? name : "";
        long long tileWidth = 0, tileHeight = 0, spacing = 0, margin = 0, tileCount = 0, columns = 0;
        // A tileset without its own tile size takes the map's, which readMap has stored by now. An
        // absent tilecount stays 0, and containsGid reads that as no known upper end.
        if (!intAttribute(e, "tilewidth", 1, INT32_MAX, static_cast<long long>(m_info->m_tileSize.width), &tileWidth) ||
            !intAttribute(e, "tileheight", 1, INT32_MAX, static_cast<long long>(m_info->m_tileSize.height), &tileHeight) ||
            !intAttribute(e, "spacing", 0, INT32_MAX, 0, &spacing) ||
            !intAttribute(e, "margin", 0, INT32_MAX, 0, &margin) ||
            !intAttribute(e, "tilecount", 0, kMaxGid, 0, &tileCount) ||
            !intAttribute(e, "columns", 0, INT32_MAX, 0, &columns)) {
            return false;
        }
        tileset->tileSize = Size(static_cast<float>(tileWidth), static_cast<float>(tileHeight));
        tileset->spacing = static_cast<int>(spacing);
        tileset->margin = static_cast<int>(margin);
        tileset->tileCount = static_cast<uint32_t>(tileCount);
        tileset->columns = static_cast<int>(columns);
        readProperties(e, &tileset->properties);

        // A tileset without an image element is accepted and keeps its default image fields; a
        // picture that is named but cannot be found refuses the whole map.
        if (const XMLElement* image = e->FirstChildElement("image")) {
            if (!readImage(image, folder, tileset)) return false;
        }

        for (const XMLElement* tile = e->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
            long long id = -1;
            const char* idText = tile->Attribute("id");
            // The upper bound keeps firstGid + id within kMaxGid, so the sum cannot run into the
            // flip bits. A missing id fails to parse and is skipped in the same way.
            if (!parseWholeInt(idText, &id) || id < 0 || id > kMaxGid - tileset->firstGid) {
                warn("tileset " + quoted(tileset->name.c_str()) + ": tile id " + quoted(idText) +
                     " is out of range; its properties are ignored");
                continue;
            }
            ValueMap properties;
            readProperties(tile, &properties);
            // Tiles without properties get no entry, which is why getPropertiesForGID gives
            // Value::Null for them. The key is the GID across the map: id 4 in a tileset that
            // starts at 101 is stored under 105.
            if (!properties.empty()) {
                m_info->m_tileProperties[tileset->firstGid + static_cast<uint32_t>(id)] = Value(std::move(properties));
            }
        }
        // Moving empties the caller's tileset, so this comes after the last use of its name and
        // first GID.
        m_info->m_tilesets.push_back(std::move(*tileset));
        return true;
    }

    bool readImage(const XMLElement* image, const std::string& folder, TMXTilesetInfo* tileset) {
        double width = 0, height = 0;
        // An absent width or height reads as 0, so an image size of 0 means that the file did not
        // state it.
        if (!floatAttribute(image, "width", 0, &width) || !floatAttribute(image, "height", 0, &height)) return false;
        tileset->imageSize = Size(static_cast<float>(width), static_cast<float>(height));
        const char* source = image->Attribute("source");
        // A picture embedded in the file has no source; nothing to look for.
        if (!source) return true;
        if (!FileUtils::isSafeRelativePath(source)) {
            return fail("tileset " + quoted(tileset->name.c_str()) + ": picture " + quoted(source) +
                        " refused: it must be a relative path inside the resource root (no '..')");
        }
        const std::string picture = folder + source;
        if (!FileUtils::getInstance()->isFileExist(picture)) {
            return fail("tileset " + quoted(tileset->name.c_str()) + ": picture " +
                        quoted(picture.c_str()) + " not found");
        }
        // Stored with the folder in front, in the form the existence test has just used.
        tileset->imageSource = picture;
        return true;
    }

    bool readLayer(const XMLElement* e, const Vec2& offset, float opacity, bool visible) {
        TMXLayerInfo layer;
        const char* name = e->Attribute("name");
        layer.name = name ? name : "";
        const long long maxSide = TMXMapInfo::kMaxMapSideTiles;
        long long width = 0, height = 0;
        // A layer may state a size other than the map's; without one it takes the map's. The cell
        // count below follows the layer's own size.
        if (!intAttribute(e, "width", 1, maxSide, static_cast<long long>(m_info->m_mapSize.width), &width) ||
            !intAttribute(e, "height", 1, maxSide, static_cast<long long>(m_info->m_mapSize.height), &height)) {
            return false;
        }
        layer.layerSize = Size(static_cast<float>(width), static_cast<float>(height));
        Vec2 ownOffset;
        float ownOpacity = 1.f;
        bool ownVisible = true;
        if (!readLayerFrame(e, &ownOffset, &ownOpacity, &ownVisible)) return false;
        // Both offsets still run down in y, as in the file; TMXLayer changes the sign when it
        // places the node.
        layer.offset = offset + ownOffset;
        layer.opacity = opacity * ownOpacity;
        layer.visible = visible && ownVisible;
        readProperties(e, &layer.properties);

        const XMLElement* data = e->FirstChildElement("data");
        const std::string where = "layer " + quoted(layer.name.c_str());
        if (!data) return fail(where + " has no <data>");
        // Chunks are looked for here as well as in the map's infinite attribute, so a map that
        // lacks the attribute still gets a clear message.
        if (data->FirstChildElement("chunk")) return fail(where + ": chunked (infinite) data is not supported");

        const std::size_t tileCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        const char* encoding = data->Attribute("encoding");
        const char* compression = data->Attribute("compression");
        const char* text = data->GetText();
        // GetText gives null for an empty element or one that starts with a child element, so the
        // body is empty for the tile element form, which does not use it.
        const std::string body = text ? text : "";
        std::string error;
        bool ok = false;
        // No encoding attribute means the tile element form. The compression attribute matters for
        // base64 alone and is not looked at for the other two.
        if (!encoding) {
            ok = readXmlTiles(data, tileCount, &layer.gids, &error);
        } else if (std::strcmp(encoding, "csv") == 0) {
            ok = decodeCsvTileData(body, tileCount, &layer.gids, &error);
        } else if (std::strcmp(encoding, "base64") == 0) {
            TMXDataCompression mode = TMXDataCompression::None;
            if (!compression || !*compression) {
                mode = TMXDataCompression::None;
            } else if (std::strcmp(compression, "zlib") == 0) {
                mode = TMXDataCompression::Zlib;
            } else if (std::strcmp(compression, "gzip") == 0) {
                mode = TMXDataCompression::Gzip;
            } else {
                return fail(where + ": compression " + quoted(compression) + " is not supported (zlib, gzip)");
            }
            ok = decodeBase64TileData(body, mode, tileCount, &layer.gids, &error);
        } else {
            return fail(where + ": encoding " + quoted(encoding) + " is not supported (csv, base64)");
        }
        // The decoders do not know the layer, so they only fill in the error text; the layer's
        // name is put in front of it here.
        if (!ok) return fail(where + ": " + error);
        // Added only once complete and in file order, group contents included. That position is
        // the index TMXLayer::create takes.
        m_info->m_layers.push_back(std::move(layer));
        return true;
    }

    // The oldest form: one <tile gid="..."/> element a tile.
    bool readXmlTiles(const XMLElement* data, std::size_t tileCount, std::vector<uint32_t>* gids,
                      std::string* error) {
        gids->clear();
        gids->reserve(tileCount);
        for (const XMLElement* t = data->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
            // Tested before the element is read, so surplus elements stop the loop and the list
            // never outgrows the layer.
            if (gids->size() == tileCount) {
                *error = "more than " + std::to_string(tileCount) + " <tile> elements";
                return false;
            }
            long long gid = 0;
            const char* text = t->Attribute("gid");
            // An element without a gid is an empty cell, 0. The limit is the full 32 bits, not
            // kMaxGid, because a cell's number still carries its flip bits.
            if (text && (!parseWholeInt(text, &gid) || gid < 0 || gid > 0xFFFFFFFFll)) {
                *error = "tile gid " + quoted(text) + " is out of range";
                return false;
            }
            gids->push_back(static_cast<uint32_t>(gid));
        }
        // Exactly one GID a cell: TMXLayer::getTileGIDAt checks the coordinate against the layer
        // size and then indexes the list without a further test.
        if (gids->size() != tileCount) {
            *error = std::to_string(gids->size()) + " tiles where the layer has " + std::to_string(tileCount);
            return false;
        }
        return true;
    }

    bool readObjectGroup(const XMLElement* e, const Vec2& offset) {
        TMXObjectGroup* group = TMXObjectGroup::create();
        const char* name = e->Attribute("name");
        group->setGroupName(name ? name : "");
        double ox = 0, oy = 0;
        if (!floatAttribute(e, "offsetx", 0, &ox) || !floatAttribute(e, "offsety", 0, &oy)) return false;
        // Added to each object's position in readObject, so the objects end up in map coordinates
        // and the group need not keep an offset.
        const Vec2 groupOffset = offset + Vec2(static_cast<float>(ox), static_cast<float>(oy));
        ValueMap properties;
        readProperties(e, &properties);
        group->setProperties(std::move(properties));
        for (const XMLElement* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
            group->getObjects().push_back(Value(readObject(o, groupOffset)));
        }
        // The list holds raw pointers, so each group is retained by hand; clear() gives back
        // exactly this reference.
        group->retain();
        m_info->m_objectGroups.push_back(group);
        return true;
    }

    // A bad number in an object spoils only that value: it logs and reads as 0.
    float objectNumber(const XMLElement* o, const char* name) {
        const char* text = o->Attribute(name);
        double v = 0;
        // An absent attribute is 0 without a message, as for a point object that has no width or
        // height.
        if (text && !parseWholeFloat(text, &v)) {
            const char* objectName = o->Attribute("name");
            warn("object " + quoted(objectName) + ": " + name + " " + quoted(text) + " is no number; read as 0");
            v = 0;
        }
        return static_cast<float>(v);
    }

    ValueMap readObject(const XMLElement* o, const Vec2& offset) {
        ValueMap object;
        // Custom properties first, so that a property called "x" cannot shadow the geometry.
        readProperties(o, &object);
        const char* name = o->Attribute("name");
        // Set even when the object has no name, so readers find an empty string and not a missing
        // key.
        object["name"] = Value(std::string(name ? name : ""));
        const float x = objectNumber(o, "x") + offset.x;
        const float yDown = objectNumber(o, "y") + offset.y;
        const float width = objectNumber(o, "width");
        const float height = objectNumber(o, "height");
        // The file measures y down from the map's top edge to the object's top-left corner;
        // the map wants y up from its bottom edge to the object's bottom-left corner. Tile
        // objects (those with a gid) are anchored by their bottom-left corner already.
        const bool tileObject = o->Attribute("gid") != nullptr;
        // On a map 640 points high, an object at y 100 with height 32 gets 640 - 100 - 32 = 508, a
        // tile object there 540. The group's offset is already in yDown, because it runs down as
        // well.
        const double y = m_mapHeightPoints - yDown - (tileObject ? 0.f : height);
        object["x"] = Value(x);
        object["y"] = Value(static_cast<float>(y));
        object["width"] = Value(width);
        object["height"] = Value(height);
        // The points key exists only for polygons and polylinePoints only for polylines, so the
        // key also tells the shape.
        if (const XMLElement* polygon = o->FirstChildElement("polygon")) {
            object["points"] = Value(readPoints(o, polygon));
        }
        if (const XMLElement* polyline = o->FirstChildElement("polyline")) {
            object["polylinePoints"] = Value(readPoints(o, polyline));
        }
        return object;
    }

    // "x1,y1 x2,y2 ..." into {"x", "y"} maps; a malformed pair is logged and left out.
    ValueVector readPoints(const XMLElement* object, const XMLElement* shape) {
        // The numbers stay as the file has them: neither the group's offset nor the turn of y in
        // readObject is applied. "0,0 16,8" gives two points, the second with x 16 and y 8.
        ValueVector points;
        const char* text = shape->Attribute("points");
        const std::string list = text ? text : "";
        std::size_t pos = 0;
        while (pos < list.size()) {
            while (pos < list.size() && isSpace(list[pos])) ++pos;
            // Reached when the list ends in blanks; without it an empty pair would be logged as
            // malformed.
            if (pos >= list.size()) break;
            std::size_t end = pos;
            while (end < list.size() && !isSpace(list[end])) ++end;
            const std::string pair = list.substr(pos, end - pos);
            // Moved on before the pair is examined, so that the continue below goes to the next
            // pair and not round the same one for ever.
            pos = end;
            const std::size_t comma = pair.find(',');
            double px = 0, py = 0;
            // Each half must be a number as a whole, so "1,2,3" is refused: after the first comma
            // "2,3" remains.
            if (comma == std::string::npos || !parseWholeFloat(pair.substr(0, comma).c_str(), &px) ||
                !parseWholeFloat(pair.substr(comma + 1).c_str(), &py)) {
                warn("object " + quoted(object->Attribute("name")) + ": point " + quoted(pair.c_str()) +
                     " is not 'x,y'; left out");
                continue;
            }
            ValueMap point;
            point["x"] = Value(static_cast<float>(px));
            point["y"] = Value(static_cast<float>(py));
            points.push_back(Value(std::move(point)));
        }
        return points;
    }

    TMXMapInfo* m_info;  // weak: the caller owns it
    // Refers to the info's own string, so the info must outlive the reader and keep its file name
    // unchanged meanwhile.
    const std::string& m_file;
    double m_mapHeightPoints = 0;
};

bool TMXTilesetInfo::containsGid(uint32_t gid) const {
    gid &= ~kTMXFlipMask;
    // Must come before the subtraction, which is unsigned and would wrap round to a huge number
    // for a smaller GID.
    if (gid < firstGid) return false;
    // With first GID 101 and 50 tiles, 150 is the last one inside. A tileCount of 0 accepts
    // everything from firstGid up.
    return tileCount == 0 || gid - firstGid < tileCount;
}

TMXMapInfo* TMXMapInfo::create(const std::string& tmxFile) { return createAutoreleased<TMXMapInfo>(tmxFile); }

TMXMapInfo* TMXMapInfo::createWithXML(const std::string& xml, const std::string& tmxFile) {
    return createAutoreleased<TMXMapInfo>(xml, tmxFile);
}

TMXMapInfo::TMXMapInfo() = default;

TMXMapInfo::~TMXMapInfo() { clear(); }

// Drops all that the reader collects in lists and maps; pointers and references handed out to
// tilesets, layers or properties are invalid afterwards.
void TMXMapInfo::clear() {
    for (TMXObjectGroup* group : m_objectGroups) group->release();
    m_objectGroups.clear();
    m_tilesets.clear();
    m_layers.clear();
    m_properties.clear();
    m_tileProperties.clear();
}

bool TMXMapInfo::init(const std::string& tmxFile) {
    FileUtils* files = FileUtils::getInstance();
    // A missing file is reported here, before the other init empties the info, so what was loaded
    // earlier survives this failure.
    if (tmxFile.empty() || files->fullPathForFilename(tmxFile).empty()) {
        log("TMX: %s: map file not found", tmxFile.c_str());
        return false;
    }
    return init(files->getStringFromFile(tmxFile), tmxFile);
}

bool TMXMapInfo::init(const std::string& xml, const std::string& tmxFile) {
    // Emptied first, so that a second init on the same object does not add to the lists of the
    // first.
    clear();
    // Must precede the read: the reader uses this name in its messages and to find the folder of
    // tilesets and pictures.
    m_tmxFile = tmxFile;
    TMXMapReader reader(this);
    if (reader.read(xml)) return true;
    // The reader writes straight into this object, so a refusal halfway leaves the parts read
    // before it; they go here.
    clear();
    return false;
}

const TMXTilesetInfo* TMXMapInfo::getTilesetForGid(uint32_t gid) const {
    gid &= ~kTMXFlipMask;
    if (gid == 0) return nullptr;
    const TMXTilesetInfo* best = nullptr;
    for (const TMXTilesetInfo& tileset : m_tilesets) {
        // The tileset with the highest first GID not above the GID wins, whatever the order in the
        // list. With tilesets at 1 and 101, GID 100 belongs to the first and 105 to the second.
        // The tile count is not consulted; containsGid does that.
        if (tileset.firstGid <= gid && (!best || tileset.firstGid > best->firstGid)) best = &tileset;
    }
    return best;
}

const Value& TMXMapInfo::getPropertiesForGID(uint32_t gid) const {
    auto it = m_tileProperties.find(gid & ~kTMXFlipMask);
    // The caller gets a reference into the map of tile properties, good until the next clear or
    // init.
    return it == m_tileProperties.end() ? Value::Null : it->second;
}

}  // namespace engine
