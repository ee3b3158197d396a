// The game-wide enumerations. `PublicConst` derives from this, so they read as PublicConst::X; headers
// below the event bus (payloads, save sections) name them through this plain struct.
#pragma once

#include <cstdint>

// Holds only nested scoped enumerations, with no data or methods, so including it brings in names
// and nothing else. Each enumeration is 32 bits wide and spells out its values, so moving a line
// does not renumber anything. Many use -1 for "none", which means that a zero-initialized variable
// holds the first real kind and not the invalid one. Set the -1 member explicitly where "none" is
// meant.
struct PublicConstTypes {
    // ---- Enumerations -------------------------------------------------------------------------
    enum class MAIN_ROLE_SHOOT_TYPE : std::int32_t {
        MAIN_ROLE_SHOOT_TYPE_INVALID = -1,
        MAIN_ROLE_SHOOT_TYPE_AIM_AUTO = 0,
    };
    // Real states run from 0 to 11 without gaps; exclude INVALID before using a state as an array
    // index.
    enum class MAIN_ROLE_ANI_STATE : std::int32_t {
        MAIN_ROLE_ANI_STATE_INVALID = -1,
        MAIN_ROLE_ANI_STATE_IDLE = 0,
        MAIN_ROLE_ANI_STATE_RUN = 1,
        MAIN_ROLE_ANI_STATE_FALL = 2,
        MAIN_ROLE_ANI_STATE_CLIMB = 3,
        MAIN_ROLE_ANI_STATE_RUNINWALL = 4,
        MAIN_ROLE_ANI_STATE_BELOWSLIDE = 5,
        MAIN_ROLE_ANI_STATE_JUMP = 6,
        MAIN_ROLE_ANI_STATE_RUNATTNEAR = 7,
        MAIN_ROLE_ANI_STATE_RUNATTFAR = 8,
        MAIN_ROLE_ANI_STATE_UPSLIDE = 9,
        MAIN_ROLE_ANI_STATE_SLASHROLL = 10,
        MAIN_ROLE_ANI_STATE_DEATH = 11,
    };
    // There is no invalid member, and a zeroed value means LEFT, not MIDDLE.
    enum class MAIN_ROLE_RUN_KIND : std::int32_t {
        MAIN_ROLE_RUN_KIND_LEFT = 0,
        MAIN_ROLE_RUN_KIND_MIDDLE = 1,
        MAIN_ROLE_RUN_KIND_RIGHT = 2,
    };
    enum class MAIN_ROLE_RUN_IN_WALL_KIND : std::int32_t {
        MAIN_ROLE_RUN_IN_WALL_KIND_AT_LEFT = 0,
        MAIN_ROLE_RUN_IN_WALL_KIND_AT_RIGHT = 1,
    };
    // RIGHT is 1 here but 2 in MAIN_ROLE_RUN_KIND, so a cast between the two would turn right into
    // middle.
    enum class MAIN_ROLE_SLASHROLL_KIND : std::int32_t {
        MAIN_ROLE_SLASHROLL_KIND_LEFT = 0,
        MAIN_ROLE_SLASHROLL_KIND_RIGHT = 1,
    };
    // Three name prefixes share one numbering from 0 to 9, so a new member needs a number unused
    // by all of them.
    enum class PHY_TRIGGER_TYPE : std::int32_t {
        PHY_TRIGGER_TYPE_INVALID = -1,
        GROUND_CHECKER_CLIENT = 0,
        GROUND_CHECKER_GROUND = 1,
        GROUND_CHECKER_BELOWSLIDE = 2,
        GROUND_CHECKER_JUMPRUSH = 3,
        GROUND_CHECKER_OBSTACLES = 4,
        GROUND_CHECKER_UPSLIDE = 5,
        GROUND_CHECKER_CLIMB = 6,
        PHY_TRIGGER_SPEED_CONTROLER = 7,
        PHY_TRIGGER_FALL_CHECK = 8,
        PHY_TRIGGER_RUN_IN_WALL = 9,
    };
    // The sides match the numbers of MAIN_ROLE_RUN_IN_WALL_KIND, but IN_FRONT and INVALID have no
    // counterpart there.
    enum class PHY_OBSTACLES_TRIGGER_TYPE : std::int32_t {
        PHY_OBSTACLES_TRIGGER_TYPE_INVALID = -1,
        PHY_OBSTACLES_TRIGGER_TYPE_AT_LEFT = 0,
        PHY_OBSTACLES_TRIGGER_TYPE_AT_RIGHT = 1,
        PHY_OBSTACLES_TRIGGER_TYPE_IN_FRONT = 2,
    };
    enum class PHY_SPEEDCONTROLER_TRIGGER_TYPE : std::int32_t {
        PHY_SPEEDCONTROLER_TRIGGER_TYPE_INVALID = -1,
        PHY_SPEEDCONTROLER_TRIGGER_TYPE_Z_STOP = 0,
    };
    // DEFAULT is -1, so a zeroed value reads as NORMAL.
    enum class FONT_FLOAT_KIND : std::int32_t {
        FONT_FLOAT_KIND_DEFAULT = -1,
        FONT_FLOAT_KIND_NORMAL = 0,
        FONT_FLOAT_KIND_CRIT = 1,
    };
    // BEGIN and END only bracket the real entries, so a loop over the values strictly between them
    // visits 1 alone. A new entry takes 2 and moves END to 3.
    enum class STATE_PUBLIC_DATA_TYPE : std::int32_t {
        STATE_PUBLIC_DATA_TYPE_BEGIN = 0,
        STATE_PUBLIC_DATA_TYPE_LAST_MAIN_NEAR_ATTACK_CLICKED_TIME = 1,
        STATE_PUBLIC_DATA_TYPE_END = 2,
    };
    // Both members are 0: a cached click is the only kind there is.
    enum class INPUT_CAHCE_TYPE : std::int32_t {
        INPUT_CAHCE_TYPE_DEFAULT = 0,
        // Being equal to DEFAULT, this cannot stand beside it as a second case label in one
        // switch; the compiler rejects duplicate values.
        INPUT_CAHCE_TYPE_CLICK = 0,
    };
    enum class ENEMY_ANIMATORCONTROLLER_TYPE : std::int32_t {
        ENEMY_ANIMATORCONTROLLER_TYPE_Invalid = -1,
        ENEMY_ANIMATORCONTROLLER_TYPE_ShowTime = 0,
        ENEMY_ANIMATORCONTROLLER_TYPE_Ranged = 1,
        ENEMY_ANIMATORCONTROLLER_TYPE_Near = 2,
        ENEMY_ANIMATORCONTROLLER_TYPE_Angry = 3,
    };
    // INVALID has IDLE in its name but is a separate value, -1 against 0. ATTACK_PAUSE and
    // SHOW_WAIT sit at 6 and 7, away from ATTACK and SHOW, so a range comparison does not group
    // related states.
    enum class ENEMY_STATE_TYPE : std::int32_t {
        ENEMY_STATE_TYPE_E_IDLE_INVALID = -1,
        ENEMY_STATE_TYPE_E_IDLE = 0,
        ENEMY_STATE_TYPE_E_ATTACK = 1,
        ENEMY_STATE_TYPE_E_MOVE = 2,
        ENEMY_STATE_TYPE_E_DEATH = 3,
        ENEMY_STATE_TYPE_E_HIDE = 4,
        ENEMY_STATE_TYPE_E_SHOW = 5,
        ENEMY_STATE_TYPE_E_ATTACK_PAUSE = 6,
        ENEMY_STATE_TYPE_E_SHOW_WAIT = 7,
    };
    enum class ENEMY_MOVE_TYPE : std::int32_t {
        ENEMY_MOVE_TYPE_DIR_PRE_SET = 0,
        ENEMY_MOVE_TYPE_DIR_2_PLAYER = 1,
        ENEMY_MOVE_TYPE_DIR_LOCK_2_PLAYER = 2,
        ENEMY_MOVE_TYPE_TRANSPORTATION = 3,
    };
    // Numbered separately from ENEMY_MOVE_TYPE despite the shared prefix: 1 is X_RANDOM here and
    // DIR_2_PLAYER there.
    enum class ENEMY_MOVE_TYPE_DIR_PRE_SET_T : std::int32_t {
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T_NOT_CHANGE = 0,
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T_X_RANDOM = 1,
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T_GET_CLOSE_X = 2,
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T_MUTE_X = 3,
        ENEMY_MOVE_TYPE_DIR_PRE_SET_T_LOOP_X = 4,
    };
    // The default is 0, so a zeroed value is not a real skill type, unlike in the enumerations
    // whose default is -1.
    enum class SKILL_ROGUE_TYPE : std::int32_t {
        ROGUE_DEFAULT = 0,
        ROG_NRES_NOR_1VALUE_MAXHP = 1,
        ROG_NRES_NOR_1VALUE_CURHP = 2,
        ROG_NRES_NOR_1VALUE_ATK = 3,
        ROG_NRES_NOR_1VALUE_CRIT = 4,
        ROG_NRES_NOR_1VALUE_CRITDMG = 5,
        ROG_NRES_NOR_2VALUE_MAXHP_AKT = 6,
        ROG_NRES_NOR_1VALUE_SP = 7,
        ROG_LEVEL_NOR_1VALUE_RESTOREHP = 8,
        ROG_NRES_MELEE_2VALUE_EXTENT_DMG = 9,
        ROG_KILLEDACTOR_DROP_1VALUE_HPITEM = 10,
    };
    // The four colors run from 0 to 3; DEFAULT lies outside them and must not be used as an index.
    enum class JELL_SKILL_COLOR : std::int32_t {
        JELL_SKILL_COLOR_DEFAULT = -1,
        JELL_SKILL_COLOR_RED = 0,
        JELL_SKILL_COLOR_BLUE = 1,
        JELL_SKILL_COLOR_GREEN = 2,
        JELL_SKILL_COLOR_YELLOW = 3,
    };
    enum class ENEMY_BORN_TYPE : std::int32_t {
        ENEMY_BORN_TYPE_NORMAL = 0,
        ENEMY_BORN_TYPE_DELAY = 1,
    };
    enum class ENEMY_ATTACK_RANGE_UNIT_TYPE : std::int32_t {
        ENEMY_ATTACK_RANGE_UNIT_TYPE_CYLINDER = 0,
        ENEMY_ATTACK_RANGE_UNIT_TYPE_BOX = 1,
    };
    enum class ENEMY_DEATH_KIND : std::int32_t {
        ENEMY_DEATH_KIND_INVALID = -1,
        ENEMY_DEATH_KIND_RANGE = 0,
        ENEMY_DEATH_KIND_NEAR = 1,
        ENEMY_DEATH_KIND_FALL = 2,
        ENEMY_DEATH_KIND_BEHIND = 3,
        ENEMY_DEATH_KIND_SELF_BOMBED = 4,
    };
    // Close-combat and bomb shakes share one numbering, with bomb n at n + 2, so
    // BOMB_SHAKE_CAMERA_4 is 6.
    enum class CAMERA_SHAKE_TYPE : std::int32_t {
        PLAYER_CLOSE_COMBAT_NONE = -1,
        PLAYER_CLOSE_COMBAT_ONE = 0,
        PLAYER_CLOSE_COMBAT_TWO = 1,
        PLAYER_CLOSE_COMBAT_THREE = 2,
        BOMB_SHAKE_CAMERA_1 = 3,
        BOMB_SHAKE_CAMERA_2 = 4,
        BOMB_SHAKE_CAMERA_3 = 5,
        BOMB_SHAKE_CAMERA_4 = 6,
        BOMB_SHAKE_CAMERA_5 = 7,
    };
    enum class SHAKE_TYPE : std::int32_t {
        SHAKE_NONE = -1,
        SHAKE_POSTION = 0,
        SHAKE_ROTATION = 1,
    };
    // The bomb entries have the same numbers as in CAMERA_SHAKE_TYPE, but 0 to 2 mean different
    // events.
    enum class PHONE_SHAKE_TYPE : std::int32_t {
        PHONE_SHAKE_TYPE_NONE = -1,
        PLAYER_GET_HURT = 0,
        ENEMY_WAS_KILLED = 1,
        HIT_ENEMY_IN_MELEE = 2,
        BOMB_1 = 3,
        BOMB_2 = 4,
        BOMB_3 = 5,
        BOMB_4 = 6,
        BOMB_5 = 7,
    };
    enum class CLIENT_APP_GAME_STATE : std::int32_t {
        CLIENT_APP_GAME_STATE_PRE_START = 0,
        CLIENT_APP_GAME_STATE_UPDATING = 1,
        CLIENT_APP_GAME_STATE_GAMING = 2,
    };
    // The order is helmet, weapon, cuirass, while cItemPackage declares its equipped ids weapon
    // first, so match them by name and not by position.
    enum class MAIN_EQULP_TYPE : std::int32_t {
        EQULP_HELMET = 0,
        EQULP_WEAPON = 1,
        EQULP_CUIRASS = 2,
    };
    // VIP cards are 0 and gold is 1, the reverse of TRAINGIN_ITEM_EXPEND_TYPE. A cast between the
    // two would swap the currencies.
    enum class FRIST_REWARD_TYPE : std::int32_t {
        REWARD_TYPE_DEFFULTE = -1,
        REWARD_TYPE_VIPCARD = 0,
        REWARD_TYPE_GOLD = 1,
        REWARD_TYPE_PHY_POWER = 2,
        REWARD_TYPE_EQUIP = 3,
    };
    enum class TRAINING_ITEM_TYPE : std::int32_t {
        TRAINING_TYPE_DEFULTE = -1,
        TRAINING_TYPE_HP_UP = 0,
        TRAINING_TYPE_ATTACK_UP = 1,
        TRAINING_TYPE_DEFENSE_UP = 2,
    };
    // These are the type numbers that TrainingItenLevelUpExpend takes: 0 pays in gold, 1 in VIP
    // cards.
    enum class TRAINGIN_ITEM_EXPEND_TYPE : std::int32_t {
        T_ITEM_EX_TYPE_DEFFULTE = -1,
        T_ITEM_EX_TYPE_GOLD = 0,
        T_ITEM_EX_TYPE_VIPCARD = 1,
    };
    // The default is 0 here, not -1 as in the enumerations just above, so a zeroed value names no
    // system.
    enum class SYSTEM_FUN_TYPE : std::int32_t {
        SYSTEM_FUN_DEFFULTE = 0,
        SYSTEM_FUN_TRAINING = 1,
        SYSTEM_FUN_EQUIP = 2,
        SYSTEM_FUN_WORK = 3,
    };
};
