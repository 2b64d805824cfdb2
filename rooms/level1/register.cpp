// Room 1 is all data: its tables are the "room" section of content/rooms/level1.json.
namespace engine {
class RoomCatalog;
}
namespace orv {
class Library;
}

void registerLevel1(engine::RoomCatalog&, orv::Library&) {}
