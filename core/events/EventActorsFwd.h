// Actors and records of the layers above the bus that payloads carry by handle or pointer; the payload
// headers need only their names.
#pragma once

class BulletsBase;
class SceneStuffObjBase;
class EnemyRoleBase;
class cEquipmentRunningTimeInfo;
