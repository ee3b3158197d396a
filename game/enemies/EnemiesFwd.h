// The enemy actor and its manager, named by other code before they are built.
#pragma once

class EnemyRoleBase;
class AnimatorHelperEnemyRoleBase;
class EnemiesManager;
