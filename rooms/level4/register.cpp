// Room 4 is all data: its tables are the "room" section of content/rooms/level4.json.
namespace engine {
class RoomCatalog;
}
namespace orv {
class Library;
}

void registerLevel4(engine::RoomCatalog&, orv::Library&) {}
