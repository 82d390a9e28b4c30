#version 330

// The water seen from the light: each point of the surface is drawn where
// the light it lets through meets the floor ("refractParams": refraction
// factor, depth of the floor), bent by the surface's normal. Its texture
// coordinate stays where the light entered the water, so that where the
// bent rays crowd together the bright texture is read at a smaller level,
// a brighter grey. "viewProjMatrix" flattens the view of the caustic's
// projection camera onto its texture.

uniform mat4 worldMatrix;
uniform mat4 viewProjMatrix;
uniform vec4 refractParams;
uniform vec3 lightDir;
uniform vec3 normalScale;

in vec4 vertex;
in vec3 normal;

out vec2 brightCoord;

void main()
{
    vec4 surface = worldMatrix * vertex;
    vec3 light = normalize(lightDir);
    vec3 facing = normalize(normal * normalScale);
    // In the water the light keeps less of its part across the normal.
    vec3 bent = light - refractParams.x * (facing - dot(facing, light) * light);
    vec3 floorPoint = surface.xyz + bent * (refractParams.y / max(-bent.z, 0.1));
    // Over the projection the coordinate runs through 1: where the water
    // is flat a 512-pixel caustic texture reads the 256-texel top level
    // with the unit's bias of 1.
    brightCoord = (viewProjMatrix * surface).xy * 0.5;
    gl_Position = viewProjMatrix * vec4(floorPoint, 1.0);
}
