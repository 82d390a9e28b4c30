// The lights the engine hands an object (at most eight; a light system hands
// the nearest ones): the diffuse light they give a surface, in world space.
// A point light fades by its attenuation terms and ends at its range; a
// directional light (position w 0) reaches everything at full strength.
// Programs that include this declare the four arrays' automatic values
// (light_count, light_position_array 8, light_diffuse_colour_array 8,
// light_attenuation_array 8).

uniform float lightCount;
uniform vec4 lightPositions[8];
uniform vec4 lightDiffuseColours[8];
uniform vec4 lightAttenuations[8];

// How much of light i reaches a point that lies toLight away from it.
float LightReach(int i, vec3 toLight)
{
    if (lightPositions[i].w == 0.0)
        return 1.0;
    vec4 attenuation = lightAttenuations[i];
    float distance = length(toLight);
    if (distance > attenuation.x)
        return 0.0;
    // Terms that are all zero leave the light unfaded, as bright as it can be.
    return 1.0 / max(attenuation.y + (attenuation.z + attenuation.w * distance) * distance, 1e-4);
}

// The diffuse light on a surface at position facing normal (unit length).
vec3 SceneLightsDiffuse(vec3 position, vec3 normal)
{
    vec3 light = vec3(0.0);
    int count = min(int(lightCount), 8);
    for (int i = 0; i < count; ++i)
    {
        vec3 toLight = lightPositions[i].xyz - position * lightPositions[i].w;
        float lambert = max(dot(normal, normalize(toLight)), 0.0);
        light += lightDiffuseColours[i].rgb * lambert * LightReach(i, toLight);
    }
    return light;
}
