// Room 8 is all data: its tables are the "room" section of content/rooms/level8.json.
namespace engine {
class RoomCatalog;
}
namespace orv {
class Library;
}

void registerLevel8(engine::RoomCatalog&, orv::Library&) {}
