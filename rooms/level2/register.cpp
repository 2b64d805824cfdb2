// Room 2 is all data: its tables are the "room" section of content/rooms/level2.json.
namespace engine {
class RoomCatalog;
}
namespace orv {
class Library;
}

void registerLevel2(engine::RoomCatalog&, orv::Library&) {}
