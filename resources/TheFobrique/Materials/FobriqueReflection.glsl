// The environment and highlight maps are flat pictures of the sky above the
// watch: a reflected direction reads them at its horizontal part.
vec2 ReflectionCoord(vec3 normal, vec3 toEye)
{
    vec3 reflected = reflect(-normalize(toEye), normalize(normal));
    return reflected.xy * 0.5 + 0.5;
}

// Schlick's approximation with a floor: how much a surface seen at this
// angle reflects.
float Fresnel(vec3 normal, vec3 toEye, float power, float minReflect)
{
    float facing = clamp(dot(normalize(normal), normalize(toEye)), 0.0, 1.0);
    return mix(minReflect, 1.0, pow(1.0 - facing, max(power, 0.0)));
}
