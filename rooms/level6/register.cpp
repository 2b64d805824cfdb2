// Room 6 is all data: its tables are the "room" section of content/rooms/level6.json.
namespace engine {
class RoomCatalog;
}
namespace orv {
class Library;
}

void registerLevel6(engine::RoomCatalog&, orv::Library&) {}
