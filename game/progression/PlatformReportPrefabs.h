#pragma once

// The gameplay scenes' "AchievementsHandler" (values: the item names "bonfire", "rifle",
// "vinylRecord1", "vinylRecord2", "vinylRecord3") and "Notification" (value "notifications": the
// settings file of the reminders, "Notifications" unless given).
void RegisterPlatformReportPrefabs();
